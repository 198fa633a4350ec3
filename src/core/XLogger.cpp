/*
 * Puts a head of time, frame number and level before each message and passes it to the engine's
 * log, or appends a line to a file. The public level methods end in Write once the level test has
 * passed. File changes from all threads go through one lock, and the Try variants turn an
 * exception into a warning.
 */
#include "core/XLogger.h"

#include "core/CoreHooks.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

#include <mutex>

using namespace Engine;

namespace {

// The last frame number seen by the main thread. Other threads print it as it stands, hence the
// atomic.
std::atomic<int> s_FrameCount = 0;
std::mutex s_FileLock;

const ShutdownTask s_Reset(ShutdownStage::Host, [] {
    s_FrameCount = 0;
    XLogger::set_s_MainThreadId(0);
    XLogger::set_s_DebugLevel(XLogger::DebugLevel::DEBUG);
});

template <class Change> void ChangeLogFile(const Change& change) {
    const std::lock_guard lock(s_FileLock);
    change();
}

// Takes no lock itself: the wrapped call locks through ChangeLogFile, and locking the same
// std::mutex twice on one thread would deadlock.
template <class Change> void TryChangeLogFile(const Change& change) {
    try {
        change();
    } catch (const std::exception& failure) {
        Log::Warning("XLogger: {0}", failure);
    }
}

/// Keeps a number a number, so that styles such as "{0:F2}" apply to it.
FormatArgument AsArgument(const Any& value) {
    if (const auto* integer = value.If<int64_t>()) return FormatArgument(*integer);
    if (const auto* real = value.If<double>()) return FormatArgument(*real);
    return FormatArgument(value);
}

} // namespace

int XLogger::CurrentThreadId() {
    static std::atomic<int> last = 0;
    // The increment comes first, so ids start at 1 and cannot match a main thread id still at 0.
    thread_local const int id = ++last;
    return id;
}

std::string XLogger::GetLoggerHead(std::string_view tag) {
    // The stored id alone is not enough, as any caller can change it; the engine must agree before
    // its frame counter is read.
    if (CurrentThreadId() == s_MainThread && IsMainThread()) s_FrameCount = Time::frameCount();
    return fmt::format("[{}{}〉] {}", DateTime::now().ToString("yyyy-MM-dd HH:mm:ss fff 〈"), s_FrameCount.load(), tag);
}

void XLogger::RecordLog(const std::string& filePath, std::string_view content, std::string_view tag) {
    const std::string line = content.empty() ? "\n" : fmt::format("{}{}\n", GetLoggerHead(tag), content);
    ChangeLogFile([&] { Files::AppendText(filePath, line); });
}

void XLogger::ClearRecordLog(const std::string& filePath) {
    ChangeLogFile([&] {
        if (Files::Exists(filePath)) Files::WriteText(filePath, "");
    });
}

void XLogger::TryRecordLog(const std::string& filePath, std::string_view content, std::string_view tag) {
    TryChangeLogFile([&] { RecordLog(filePath, content, tag); });
}

void XLogger::TryClearRecordLog(const std::string& filePath) {
    TryChangeLogFile([&] { ClearRecordLog(filePath); });
}

void XLogger::ReportException(const std::string& name, const std::string& message, const std::string& stackTrace) {
    // This line obeys the level and may be suppressed; the hook below is called regardless, if one
    // is set.
    INFO_Format("异常上报：ReportException name:{0} message:{1} stackTrace:{2}", name, message, stackTrace);
    if (CoreHooks::reportException) CoreHooks::reportException(name, message, stackTrace);
}

void XLogger::WriteText(DebugLevel level, const Any& s) {
    if (s_Level <= level) Write(level, s.ToString());
}

void XLogger::WriteList(DebugLevel level, std::string_view format, const VarArgs& s) {
    if (s_Level > level) return;
    std::vector<FormatArgument> arguments;
    for (const Any& value : s) arguments.push_back(AsArgument(value));
    Write(level, FormatList(format, arguments));
}

void XLogger::Write(DebugLevel level, const std::string& text) {
    // Indexed by the level's value, so the rows must keep the order of DebugLevel. NOLOG has no
    // row: it serves as a threshold above ERROR, which stops every line.
    static constexpr std::pair<const char*, LogLevel> kLevels[] = {{"DEBUG ", LogLevel::Info},
                                                                   {"INFO ", LogLevel::Info},
                                                                   {"WARNING ", LogLevel::Warning},
                                                                   {"ERROR ", LogLevel::Error}};
    const auto& [tag, severity] = kLevels[static_cast<int>(level)];
    Log::Write(severity, GetLoggerHead(tag) + text);
}
