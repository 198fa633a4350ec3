#pragma once

#include "engine/base/Event.h"
#include "engine/base/Format.h"
#include "engine/base/Markers.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// The kind of a message as listeners see it; scripts see the numbers. Info is `Log`; a failure that was caught and
/// logged is `Exception`. Nothing writes `Assert`.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// The engine log. Any thread may write to it; each message goes to the console at once and to `onMessage` on the main
/// thread. With further arguments the text is a pattern of Format; alone, it is written as it is.
class Log {
public:
    /// Raised inside the call for messages of the main thread, and from DeliverPending for those of other threads.
    /// What a listener logs itself reaches the console only. The stack trace is the running script's traceback, or a
    /// caught failure's; otherwise it is empty.
    static Event<void(const std::string& text, LogLevel level, const std::string& stackTrace, LogType type)> onMessage;

    static void Write(LogLevel level, const std::string& text);
    /// A failure that was caught: an error of type Exception, whose traceback is kept apart from its message.
    HOST_ONLY static void WriteException(const std::string& text, const std::string& stackTrace);
    /// Gives the traceback of the script that is running, or "" when none is; the script runtime sets it. It is
    /// called only while somebody listens.
    HOST_ONLY static inline std::string (*scriptTraceback)() = nullptr;
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }

    template <class First, class... Rest>
    static void Info(std::string_view pattern, const First& first, const Rest&... rest) {
        Info(Format(pattern, first, rest...));
    }
    template <class First, class... Rest>
    static void Warning(std::string_view pattern, const First& first, const Rest&... rest) {
        Warning(Format(pattern, first, rest...));
    }
    template <class First, class... Rest>
    static void Error(std::string_view pattern, const First& first, const Rest&... rest) {
        Error(Format(pattern, first, rest...));
    }

    /// Whether messages are printed: plain ones to standard output, the others to standard error.
    static bool consoleEnabled();
    static void set_consoleEnabled(bool enabled);

    /// Raises `onMessage` for what other threads have written. The frame calls this.
    HOST_ONLY static void DeliverPending();
};

/// Whether this is the thread that loaded the engine.
bool IsMainThread();

} // namespace Engine
