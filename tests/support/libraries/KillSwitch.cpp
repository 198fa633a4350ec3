// For LD_PRELOAD: announces each change that the process is about to make to a file, and kills it just before the one
// whose number is in KILL_AT, or just after a rename to a path that ends in KILL_AFTER_RENAME. Killed before closing a
// file, it loses what was still buffered.

#include <dlfcn.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string_view>

namespace {

void CountChange() {
    static std::atomic<int> count = 0;
    constexpr std::string_view kLine = "[file change]\n";
    const char* fatal = std::getenv("KILL_AT");
    if (write(STDERR_FILENO, kLine.data(), kLine.size()) < 0 || (fatal && ++count == std::atoi(fatal))) raise(SIGKILL);
}

template <class... Args> int CallNext(const char* name, Args... arguments) {
    return reinterpret_cast<int (*)(Args...)>(dlsym(RTLD_NEXT, name))(arguments...);
}

} // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    CountChange();
    const int result = CallNext("rename", from, to);
    const char* fatal = std::getenv("KILL_AFTER_RENAME");
    if (fatal && *fatal && std::string_view(to).ends_with(fatal)) raise(SIGKILL);
    return result;
}

extern "C" int unlink(const char* path) noexcept {
    if (access(path, F_OK) == 0) CountChange();
    return CallNext("unlink", path);
}

extern "C" int fclose(FILE* file) {
    if (__fwritable(file)) CountChange();
    return CallNext("fclose", file);
}
