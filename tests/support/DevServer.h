#pragma once

#include "engine/base/Json.h"
#include "tests/support/Process.h"

namespace Testing {

/// A running `rudar-server` on free ports; docs/network.md has its options, protocol and controls. The test's folder
/// names it in TEST_PROGRAMS.
class DevServer {
public:
    /// Such as {"--bots", "3", "--cdn", folder, "--secrets", file}. Returns once it listens.
    explicit DevServer(const std::vector<std::string>& arguments = {});

    /// Writes a secrets file for a test that packs no content, and gives its path.
    static std::string WriteSecrets(const std::string& dataFolder);

    /// "http://127.0.0.1:port" followed by `path`.
    std::string Url(const std::string& path = "") const;
    int loginPort() const { return m_LoginPort; }
    int gatePort() const { return m_GatePort; }

    /// Carries out a control such as "drop", "room" or "fail?path=version.txt&times=2", and gives its answer.
    Engine::Json Control(const std::string& command) const;
    Process& process() { return m_Process; }

private:
    int AnnouncedPort(const std::string& name) const;

    Process m_Process;
    int m_HttpPort = 0;
    int m_LoginPort = 0;
    int m_GatePort = 0;
};

} // namespace Testing
