#include "engine/host/Browser.h"

#include "engine/base/Log.h"
#include "engine/base/Pattern.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>
#include <thread>

namespace Engine {

void Browser::Open(const std::string& address) {
    // Without a scheme the opener would take the text for an option or a file.
    static const Pattern s_Scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    if (!s_Scheme.IsMatch(address)) return Log::Warning("Browser: an address without a scheme is not opened");

    std::string opener = "xdg-open", argument = address;
    char* const arguments[] = {opener.data(), argument.data(), nullptr};
    // A browser that inherited the sockets would keep them open after the client has gone.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const int error = posix_spawnp(&child, opener.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error) return Log::Warning("Browser: cannot run {0}: {1}", opener, std::generic_category().message(error));
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

} // namespace Engine
