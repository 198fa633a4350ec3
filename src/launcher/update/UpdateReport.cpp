#include "launcher/update/UpdateReport.h"

#include "core/AssetDefine.h"
#include "core/XLogger.h"
#include "core/XUtility.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "launcher/screens/DefaultAlertGUI.h"
#include "launcher/screens/DefaultLoaderGUI.h"

namespace UpdateReport {

using namespace Engine;
using ButtonOpt = DefaultAlertGUI::ButtonOpt;

namespace {

constexpr int64_t kLogLimit = 5 * 1024 * 1024;
constexpr size_t kExcerptBytes = 300;
constexpr float kBarSeconds = 0.1f;

std::string LogPath() {
    return AssetManagement::AssetDefine::ExternalSDCardsPath() + "launch.log";
}

bool ContinuesCharacter(char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

void CheckUpdateLoggerSize() {
    if (Files::Exists(LogPath()) && Files::Size(LogPath()) >= kLogLimit) Files::Delete(LogPath());
}

void RecordLogger(const std::string& text) {
    XLogger::TryRecordLog(LogPath(), text, "Launch ");
}

void DeveloperLog(const std::string& text) {
    if (LaunchUpdate::LogEnabled) XLogger::INFO(text);
}

std::string Excerpt(const std::string& text) {
    size_t size = std::min(text.size(), kExcerptBytes);
    while (size > 0 && ContinuesCharacter(text[size])) --size;
    return Strings::Replace(text.substr(0, size), "\n", " ") + (size < text.size() ? "..." : "");
}

void SetProgress(float value, const std::string& text) {
    DefaultLoaderGUI::SetProgress(value, kBarSeconds);
    if (!text.empty()) DefaultLoaderGUI::SetContenText(text);
}

Routine OpenAlert(const std::string& content, UpdateText button) {
    return DefaultAlertGUI::Open(TextOf(UpdateText::NoticeTitle), content, TextOf(button), "", ButtonOpt::Sure)->Wait();
}

Routine WaitForNetwork() {
    if (XUtility::IsNetworkValid()) co_return;
    DefaultAlertGUI::Open(TextOf(UpdateText::NoticeTitle), TextOf(UpdateText::NoNetwork), "", "", ButtonOpt::None);
    while (!XUtility::IsNetworkValid()) co_await NextFrame();
    DefaultAlertGUI::Close();
}

} // namespace UpdateReport
