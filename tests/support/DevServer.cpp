/*
 * Runs rudar-server as a child process for tests and talks to it over loopback. The constructor
 * blocks until the server reports that it is ready and then reads the three ports from its output;
 * Url and Control rely on the HTTP one.
 */
#include "tests/support/DevServer.h"

#include "engine/base/Crypto.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"

#include <httplib.h>

using namespace Engine;

namespace Testing {

DevServer::DevServer(const std::vector<std::string>& arguments) : m_Process("rudar-server", arguments) {
    // The ports are parsed only after this wait, so the server has to print them before its ready
    // line.
    if (!m_Process.WaitForOutput("\nready\n")) Fail("rudar-server did not start: {}", m_Process.output());
    m_HttpPort = AnnouncedPort("http");
    m_LoginPort = AnnouncedPort("login");
    m_GatePort = AnnouncedPort("gate");
}

std::string DevServer::WriteSecrets(const std::string& dataFolder) {
    const std::string path = Paths::Join(dataFolder, "secrets.json");
    // Each call makes new random values: 8 bytes become 16 hex digits, 16 bytes become 32.
    const Json secrets =
        Json::Object{{"salt", Hex::Encode(SecureRandomBytes(8))}, {"aesKey", Hex::Encode(SecureRandomBytes(16))}};
    Files::WriteText(path, secrets.Dump());
    return path;
}

std::string DevServer::Url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}{}", m_HttpPort, path);
}

Json DevServer::Control(const std::string& command) const {
    const httplib::Result reply = httplib::Client("127.0.0.1", m_HttpPort).Get("/control/" + command);
    if (!reply || reply->status != 200)
        Fail("rudar-server refused \"{}\": {}", command, reply ? reply->body : "no reply");
    return Json::Parse(reply->body, "rudar-server");
}

int DevServer::AnnouncedPort(const std::string& name) const {
    const std::string& output = m_Process.output();
    // The number starts just behind "name=" and stoi stops at the first character that is no
    // digit, so "http=8080" followed by a line break gives 8080.
    return std::stoi(output.substr(output.find(name + "=") + name.size() + 1));
}

} // namespace Testing
