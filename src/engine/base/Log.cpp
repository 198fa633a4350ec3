#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace Engine {

namespace {

/// A process that never steps a frame must not collect its workers' messages without end.
constexpr size_t kMaxPending = 10'000;

struct Message {
    LogLevel level;
    std::string text;
};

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
    const std::string line = head + text + '\n';
    std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

void Deliver(LogLevel level, const std::string& text) {
    if (s_Delivering) return;
    s_Delivering = true;
    try {
        Log::onMessage(text, level);
    } catch (const std::exception& failure) {
        Print(LogLevel::Error, Format("a log listener failed: {0}", failure));
    }
    s_Delivering = false;
}

void Enqueue(LogLevel level, const std::string& text) {
    Pending& pending = PendingMessages();
    const std::lock_guard lock(pending.mutex);
    if (pending.messages.size() == kMaxPending) pending.messages.pop_front();
    pending.messages.push_back({level, text});
    pending.any = true;
}

} // namespace

Event<void(const std::string& text, LogLevel level)> Log::onMessage;

void Log::Write(LogLevel level, const std::string& text) {
    Print(level, text);
    if (IsMainThread()) {
        Deliver(level, text);
    } else {
        Enqueue(level, text);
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
    if (!pending.any.exchange(false)) return;
    std::deque<Message> messages;
    {
        const std::lock_guard lock(pending.mutex);
        messages.swap(pending.messages);
    }
    for (const Message& message : messages) Deliver(message.level, message.text);
}

bool IsMainThread() {
    return std::this_thread::get_id() == s_MainThread;
}

} // namespace Engine
