#pragma once

#include "engine/base/Format.h"
#include "engine/reflect/Any.h"

#include <atomic>

/// The one logger of the client and its scripts. Each line starts with the local time, the frame number and the level.
/// Any thread may write; a level that is suppressed formats nothing.
class XLogger {
public:
    enum class DebugLevel { DEBUG, INFO, WARNING, ERROR, NOLOG };

    /// The lowest level that is written.
    static DebugLevel s_DebugLevel() { return s_Level; }
    static void set_s_DebugLevel(DebugLevel level) { s_Level = level; }

    /// Only lines of this thread refresh the frame number in the heads. 0 until the launcher sets it.
    static int s_MainThreadId() { return s_MainThread; }
    static void set_s_MainThreadId(int id) { s_MainThread = id; }
    /// Never 0.
    static int CurrentThreadId();

    static std::string GetLoggerHead(std::string_view tag);

    static void DEBUG(const Engine::Any& s) { WriteText(DebugLevel::DEBUG, s); }
    static void INFO(const Engine::Any& s) { WriteText(DebugLevel::INFO, s); }
    static void WARNING(const Engine::Any& s) { WriteText(DebugLevel::WARNING, s); }
    static void ERROR(const Engine::Any& s) { WriteText(DebugLevel::ERROR, s); }

    /// `format` holds "{0}", "{1}" ... for the values.
    static void DEBUG_Format(std::string_view format, const Engine::VarArgs& s) {
        WriteList(DebugLevel::DEBUG, format, s);
    }
    static void INFO_Format(std::string_view format, const Engine::VarArgs& s) {
        WriteList(DebugLevel::INFO, format, s);
    }
    static void WARNING_Format(std::string_view format, const Engine::VarArgs& s) {
        WriteList(DebugLevel::WARNING, format, s);
    }
    static void ERROR_Format(std::string_view format, const Engine::VarArgs& s) {
        WriteList(DebugLevel::ERROR, format, s);
    }

    template <class... Args> static void DEBUG_Format(std::string_view format, const Args&... s) {
        WriteFormatted(DebugLevel::DEBUG, format, s...);
    }
    template <class... Args> static void INFO_Format(std::string_view format, const Args&... s) {
        WriteFormatted(DebugLevel::INFO, format, s...);
    }
    template <class... Args> static void WARNING_Format(std::string_view format, const Args&... s) {
        WriteFormatted(DebugLevel::WARNING, format, s...);
    }
    template <class... Args> static void ERROR_Format(std::string_view format, const Args&... s) {
        WriteFormatted(DebugLevel::ERROR, format, s...);
    }

    /// Appends a line to a file, whatever the level; for no content, an empty line. Throws when the file or its
    /// folder cannot be made or written.
    static void RecordLog(const std::string& filePath, std::string_view content, std::string_view tag = "LOG ");
    /// Empties the file if it exists. Throws when it cannot be written.
    static void ClearRecordLog(const std::string& filePath);
    /// The same for the client's own traces, where a file that cannot be written costs a warning, so that a full disk
    /// does not end the work that is being traced.
    HOST_ONLY static void TryRecordLog(const std::string& filePath, std::string_view content, std::string_view tag);
    HOST_ONLY static void TryClearRecordLog(const std::string& filePath);

    /// Logs a handled exception and hands it to the crash-report service. Main thread only.
    static void ReportException(const std::string& name, const std::string& message, const std::string& stackTrace);

private:
    template <class... Args> static void WriteFormatted(DebugLevel level, std::string_view format, const Args&... s) {
        if (s_Level <= level) Write(level, Engine::Format(format, s...));
    }
    static void WriteText(DebugLevel level, const Engine::Any& s);
    static void WriteList(DebugLevel level, std::string_view format, const Engine::VarArgs& s);
    static void Write(DebugLevel level, const std::string& text);

    static inline std::atomic<DebugLevel> s_Level = DebugLevel::DEBUG;
    static inline std::atomic<int> s_MainThread = 0;
};
