/*
 * Runs a child program with both output streams on one pipe and gathers what it prints in
 * m_Output. WaitForOutput and Wait both draw on Read, which appends one chunk and tells whether
 * more may follow. Reap collects the exit status once and clears m_Id, after which Signal and Reap
 * do nothing.
 */
#include "tests/support/Process.h"

#include "tests/support/Places.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace Testing {

Process::Process(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{BinaryFolder() / program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `words`, which must not grow or change from here until
    // the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int ends[2];
    // Close-on-exec keeps both pipe ends out of the child. The copies that dup2 makes lack the
    // flag, so its standard streams stay open.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    const int error = posix_spawn(&m_Id, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, reading would never meet the end of the stream, even
    // after the child had exited.
    close(ends[1]);
    m_Pipe = ends[0];
    if (error != 0) {
        close(m_Pipe);
        throw std::system_error(error, std::generic_category(), words[0]);
    }
}

Process::~Process() {
    Signal(SIGKILL);
    Reap();
    close(m_Pipe);
}

bool Process::WaitForOutput(std::string_view text) {
    // The whole text is searched each time, so a match split between two reads is found, and one
    // read earlier succeeds at once.
    while (m_Output.find(text) == m_Output.npos) {
        if (Read() != Reading::More) return false;
    }
    return true;
}

int Process::Wait() {
    Reading reading = Reading::More;
    while (reading == Reading::More) reading = Read();
    // Without the kill, Reap would block in waitpid on a child that is still running.
    if (reading == Reading::Silent) Signal(SIGKILL);
    Reap();
    return m_ExitCode;
}

void Process::Signal(int signal) const {
    if (m_Id > 0) kill(m_Id, signal);
}

Process::Reading Process::Read() {
    constexpr int kPatienceMilliseconds = 120'000;
    pollfd waiting{m_Pipe, POLLIN, 0};
    if (poll(&waiting, 1, kPatienceMilliseconds) == 0) return Reading::Silent;
    char buffer[4096];
    const ssize_t count = read(m_Pipe, buffer, sizeof buffer);
    if (count <= 0) return Reading::Ended;
    m_Output.append(buffer, count);
    return Reading::More;
}

void Process::Reap() {
    if (m_Id <= 0) return;
    int status = 0;
    waitpid(std::exchange(m_Id, 0), &status, 0);
    // A child ended by SIGKILL, signal 9, gives 137.
    m_ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace Testing
