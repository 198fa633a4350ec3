#include "engine/host/Relaunch.h"

#include "engine/base/Log.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

namespace Engine {

namespace {

// Not an EngineStatic: it must outlive the shut-down.
std::optional<std::chrono::milliseconds> s_Delay;

} // namespace

void Relaunch::Request(std::chrono::milliseconds delay) {
    s_Delay = delay;
}

bool Relaunch::RunIfRequested(char** arguments) {
    if (!s_Delay) return true;
    std::this_thread::sleep_for(*s_Delay);
    std::fflush(nullptr);
    close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC);
    std::error_code ignored;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    execv(program.c_str(), arguments);
    Log::Error("cannot start {0} again: {1}", program, std::generic_category().message(errno));
    return false;
}

} // namespace Engine
