#pragma once

#include <cstdint>
#include <string>

/// The desktop's native window calls, for scripts that make them wherever they run. On this platform there is no such
/// window, and they do nothing.
class WindowsAPI {
public:
    static constexpr int64_t winHWND = 0;

    static int64_t GetMainWindowHandle() { return winHWND; }
    static bool IsMainWindow(int64_t /*handle*/) { return false; }
    static int _SetWindowLong(int64_t /*window*/, int /*index*/, int /*value*/) { return 0; }
    static void SetWindowNotBorder(bool /*flag*/) {}
    static void SetWindowTextEngine(const std::string& /*text*/) {}
};
