/*
 * Prints each message at once, if the console is enabled, then hands it to the listeners of
 * `onMessage`. A write on the main thread delivers directly; other threads put theirs in a queue
 * under a mutex, which DeliverPending empties. DeliverPending must run on the main thread, as the
 * flag that guards delivery is a plain bool.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace Engine {

namespace {

/// A process that never steps a frame must not collect its workers' messages without end.
constexpr size_t kMaxPending = 10'000;

struct Message {
    LogLevel level;
    LogType type;
    std::string text;
};

LogType TypeOf(LogLevel level) {
    return level == LogLevel::Error ? LogType::Error : level == LogLevel::Warning ? LogType::Warning : LogType::Log;
}

struct Pending {
    std::mutex mutex;
    std::deque<Message> messages;
    std::atomic<bool> any = false;
};

/// Never destroyed, so that threads may log while the process exits.
Pending& PendingMessages() {
    static Pending& pending = *new Pending;
    return pending;
}

const std::thread::id s_MainThread = std::this_thread::get_id();
std::atomic<bool> s_ConsoleEnabled = true;
bool s_Delivering = false;

void Print(LogLevel level, const std::string& text) {
    if (!s_ConsoleEnabled) return;
    const char* head = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // Built whole and written in one call, so that lines of several threads do not mix.
    const std::string line = head + text + '\n';
    std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

/// A message of the main thread that comes with no trace of its own takes the running script's.
void Deliver(LogLevel level, LogType type, const std::string& text, const std::optional<std::string>& stackTrace) {
    // The guard stops a listener that logs from being called again without end.
    if (s_Delivering || !Log::onMessage) return;
    s_Delivering = true;
    try {
        if (!stackTrace) {
            Log::onMessage(text, level, Log::scriptTraceback ? Log::scriptTraceback() : "", type);
        } else {
            Log::onMessage(text, level, *stackTrace, type);
        }
    } catch (const std::exception& failure) {
        // Caught here so that the guard is lowered again and the code that logged does not see the
        // listener's failure.
        Print(LogLevel::Error, Format("a log listener failed: {0}", failure));
    }
    s_Delivering = false;
}

void Enqueue(LogLevel level, LogType type, const std::string& text) {
    Pending& pending = PendingMessages();
    const std::lock_guard lock(pending.mutex);
    if (pending.messages.size() == kMaxPending) pending.messages.pop_front();
    pending.messages.push_back({level, type, text});
    pending.any = true;
}

} // namespace

Event<void(const std::string& text, LogLevel level, const std::string& stackTrace, LogType type)> Log::onMessage;

void Log::Write(LogLevel level, const std::string& text) {
    Print(level, text);
    if (IsMainThread()) {
        Deliver(level, TypeOf(level), text, std::nullopt);
    } else {
        Enqueue(level, TypeOf(level), text);
    }
}

void Log::WriteException(const std::string& text, const std::string& stackTrace) {
    Print(LogLevel::Error, stackTrace.empty() ? text : text + '\n' + stackTrace);
    if (IsMainThread()) {
        Deliver(LogLevel::Error, LogType::Exception, text, stackTrace);
    } else {
        // A queued message has no field for a trace, so the trace joins the text.
        Enqueue(LogLevel::Error, LogType::Exception, stackTrace.empty() ? text : text + '\n' + stackTrace);
    }
}

bool Log::consoleEnabled() {
    return s_ConsoleEnabled;
}
void Log::set_consoleEnabled(bool enabled) {
    s_ConsoleEnabled = enabled;
}

void Log::DeliverPending() {
    Pending& pending = PendingMessages();
    // The flag is cleared before the swap. A message that arrives in between is taken now and
    // leaves the flag set, which costs one empty pass; the other order could clear the flag while
    // a message still waits.
    if (!pending.any.exchange(false)) return;
    std::deque<Message> messages;
    {
        const std::lock_guard lock(pending.mutex);
        // Swapping frees the lock before listeners run, so other threads can log meanwhile.
        messages.swap(pending.messages);
    }
    // The empty trace keeps Deliver from attaching the traceback of whatever script runs on the
    // main thread now.
    for (const Message& message : messages) Deliver(message.level, message.type, message.text, "");
}

bool IsMainThread() {
    return std::this_thread::get_id() == s_MainThread;
}

} // namespace Engine
