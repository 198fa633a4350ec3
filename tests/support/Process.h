#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Testing {

/// A running program, with its standard output and standard error read as one text. It is killed when this goes.
class Process {
public:
    /// A `program` that is not an absolute path is one built beside the test, such as "rudar".
    Process(const std::string& program, const std::vector<std::string>& arguments);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    /// Reads until the output holds `text`. False when the program ends, or is silent for two minutes, before that.
    bool WaitForOutput(std::string_view text);
    /// Reads to the end and gives the exit code, or 128 plus the signal that ended it. A program that stays silent for
    /// two minutes is killed.
    int Wait();
    void Signal(int signal) const;

    /// What has been read so far.
    const std::string& output() const { return m_Output; }

private:
    enum class Reading { More, Ended, Silent };

    Reading Read();
    void Reap();

    int m_Id = 0;
    int m_Pipe = -1;
    int m_ExitCode = -1;
    std::string m_Output;
};

} // namespace Testing
