// rudar-server: the peer that the sample and the tests talk to. It serves content, the web service and one room.

#include "engine/base/ArgumentErrors.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "tools/server/GameServer.h"
#include "tools/server/WebServer.h"

#include <CLI/CLI.hpp>

#include <csignal>

namespace {

using namespace Engine;

// The options are bound by reference and filled in when the app parses, so `options` has to
// outlive that call.
void DescribeOptions(CLI::App& app, Server::Options& options) {
    const CLI::Range port(0, UINT16_MAX);
    app.add_option("--cdn", options.contentFolder, "The packed tree to serve below /cdn/")
        ->check(CLI::ExistingDirectory);
    app.add_option("--http-port", options.httpPort, "Any free one by default")->check(port);
    app.add_option("--login-port", options.loginPort, "Any free one by default")->check(port);
    app.add_option("--gate-port", options.gatePort, "Any free one by default")->check(port);
    app.add_option("--speed", options.speed, "Run this many times faster than the wall clock")
        ->check(CLI::PositiveNumber);
    app.add_flag("--log-content", options.logContent, "Print each request for content");

    Server::BotOptions& bots = options.bots;
    app.add_option("--bots", bots.count, "How many bots wander in the room")->check(CLI::NonNegativeNumber);
    // The delimiter lets one argument carry the whole area, as in 0,0,50,50.
    app.add_option("--bot-area", bots.area, "Where: least x,least z,greatest x,greatest z")->delimiter(',');
    app.add_option("--bot-ground", bots.ground, "The height of their points");
    app.add_option("--bot-speed", bots.metresPerSecond, "Metres per second")->check(CLI::PositiveNumber);
    app.add_option("--bot-lifetime", bots.lifetime, "Replace each bot after about this many seconds");
    app.add_option("--bot-outfits", bots.outfits, "The outfits that they wear in turn");
    app.add_option("--seed", bots.seed, "Decides where they go");
}

std::string ReadSalt(const std::string& path) {
    const std::optional<Json> secrets = Json::TryParse(Files::ReadText(path));
    // The test for a parsed document comes first, since the lookup dereferences it. Text that does
    // not parse and a salt that is not a string end in the same message.
    if (!secrets || !(*secrets)["salt"].IsString()) Fail("{} holds no salt", path);
    return secrets->GetString("salt");
}

void ServeUntilSignalled(const Server::Options& options) {
    // Blocked before any thread starts, so that only sigwait sees them.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    // A new thread inherits the signal mask of its creator, so this has to precede both servers.
    // Were a thread to leave SIGTERM unblocked, the default action could end the process without
    // running their destructors.
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    Server::GameServer game(options);
    // Built after the game that it refers to and therefore destroyed before it, so the web threads
    // have ended by the time the game goes.
    const Server::WebServer web(options, game);
    fmt::print("listening on {}: http={} login={} gate={}\nready\n", Server::kLoopback, web.port(), game.loginPort(),
               game.gatePort());
    // Output to a pipe is normally held in a buffer, and the wait below would keep "ready" from
    // whoever started the server.
    std::fflush(stdout);
    int signal = 0;
    // A signal that came during start-up is still pending, and then this returns at once. Either
    // signal leads to the same orderly return, which destroys both servers.
    sigwait(&endings, &signal);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("A development server on loopback. docs/network.md describes what it speaks.", "rudar-server");
    Server::Options options;
    std::string secretsFile;
    app.add_option("--secrets", secretsFile, "The client's secrets.json, for checking signatures");
    DescribeOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws a ParseError for --help, so this path is not limited to mistakes.
        return Engine::ArgumentErrors::Report(app, error);
    }

    try {
        // Done before the servers start, so that a bad secrets file ends the run before "ready" is
        // printed.
        if (!secretsFile.empty()) options.salt = ReadSalt(secretsFile);
        ServeUntilSignalled(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "rudar-server: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
