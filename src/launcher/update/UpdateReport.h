#pragma once

// How the steps of the content update tell the player, the logs and each other what is going on.

#include "core/UpdateConst.h"
#include "engine/base/Format.h"
#include "launcher/update/LaunchUpdate.h"

#include <stdexcept>

/// Thrown by a step to end the attempt. Its text, which may be empty, is shown on the retry alert.
struct HOST_ONLY UpdateFailure : std::runtime_error {
    using Code = LaunchUpdate::HotUpdateErrorCode;

    explicit UpdateFailure(Code code, const std::string& detail = "") : runtime_error(detail), code(code) {}

    Code code;
};

/// Ids of UpdateConst.
enum class UpdateText {
    CheckingVersionTip = 1000,
    EmptyExternalVersionTip = 1010,
    BadExternalVersionTip = 1020,
    EmptyBuiltInVersionTip = 1100,
    BadBuiltInVersionTip = 1101,
    FailureTip = 1201,
    CountsTip = 5000,
    BackgroundTip = 5001,
    CompleteTip = 10000,
    ConfirmOnWifi = 10010,
    ConfirmOnCarrier = 10011,
    LocalVersion = 11001,
    RemoteVersion = 11002,
    LocalLists = 11003,
    RemoteLists = 11004,
    Comparing = 11005,
    Downloading = 11006,
    SureButton = 11206,
    NoticeTitle = 11301,
    NoNetwork = 11302,
    DownloadFailed = 11303,
    TryAgainButton = 11304,
    RetryButton = 11305,
    UpdateFailed = 11306,
    PleaseRestart = 13012,
    PatchDamaged = 13013,
};

namespace UpdateReport {

template <class... Args> std::string TextOf(UpdateText id, const Args&... arguments) {
    return Engine::Format(UpdateConst::GetLanguage(int(id)), arguments...);
}

/// Deletes "launch.log" once it has grown to its limit.
void CheckUpdateLoggerSize();
/// Appends to "launch.log", from any thread.
void RecordLogger(const std::string& text);
/// Logs only with LaunchUpdate::LogEnabled.
void DeveloperLog(const std::string& text);
/// The beginning of a text from outside, on one line. More could push an alert's button off the screen.
std::string Excerpt(const std::string& text);

/// An empty text leaves the one that is shown.
void SetProgress(float value, const std::string& text = "");
/// Opens the alert with one button. The routine that it gives ends at the press.
Engine::Routine OpenAlert(const std::string& content, UpdateText button);
/// Keeps an alert up for as long as there is no network.
Engine::Routine WaitForNetwork();

} // namespace UpdateReport
