// mitosa-devserver: a game server on loopback to develop and test the client against.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "devserver/dev_server.h"
#include "engine/base/log.h"

// Fills one ServerOptions from the command line, builds the server from it and stays in `Run`
// until that returns. The exit code is 0 after a normal return and 1 when building or running the
// server throws.
int main(int argc, char** argv) {
    using namespace Mitosa;
    DevServer::ServerOptions options;
    // ServerOptions leaves this port at 0, which takes a free one. The fixed port has to be set
    // before the option is added, because `capture_default_str` stores the value it finds at that
    // moment for the help text: 47180, not 0.
    options.HttpPort = DevServer::kDefaultHttpPort;
    CLI::App cli("A local game server for developing Mitosa: server list, game rooms and bots, all in memory.",
                 "mitosa-devserver");
    cli.add_option("--seed", options.Seed, "Seed of the boards and bots");
    cli.add_option("--port-http", options.HttpPort, "Port of the server list (0 takes a free one)")
        ->capture_default_str();
    cli.add_option("--port-game", options.GamePort, "Port of the game over TCP (0 takes a free one)");
    cli.add_option("--port-ws", options.WebSocketPort, "Port of the game over WebSocket (0 takes a free one)");
    // A value that fails its check is a parse error, so `--level 0` ends the program before a
    // server exists. An option that is left out keeps the value its field already has, here 5.
    cli.add_option("--level", options.Level, "Level of a new account")->check(CLI::Range(1, 100));
    cli.add_option("--coins", options.Coins, "Coins of a new account")->check(CLI::NonNegativeNumber);
    cli.add_option("--chat-rights", options.ChatRights, "Chat permission flags of a new account")
        ->check(CLI::Range(0, 31));
    cli.add_option("--port-chat", options.ChatPort, "Port of the chat over WebSocket (0 takes a free one)");
    cli.add_option("--chat-moderator", options.ChatModerator, "Credential of the account with every chat right");
    // The leading `!` makes this a negated flag: `--no-chat` writes false into `Chat`, and without
    // it the field stays true.
    cli.add_flag("!--no-chat", options.Chat, "Serve no chat, and leave it out of the server list");
    cli.add_option("--bots", options.Bots, "Bots in each room")->check(CLI::Range(0, 64));
    cli.add_option("--start-mass", options.StartMass, "Mass of a player's cell on entering play")
        ->check(CLI::Range(10.0f, 20000.0f));
    cli.add_option("--giant", options.GiantMass,
                   "Mass of a still giant in the middle of each room that eats whatever it covers (0: none)")
        ->check(CLI::Range(0.0f, 20000.0f));
    cli.add_option("--min-protocol", options.MinimumProtocol,
                   "Oldest protocol served; older clients are told that they are outdated (default: this server's)");
    cli.add_flag("--refuse-receipts", options.RefuseReceipts, "Refuse every store receipt, the sandbox's too");
    cli.add_option("--listed-game-port", options.ListedGamePort,
                   "Game port that the server list names, to send clients to a server that is down or silent");
    cli.add_option("--bot-requests", options.BotFriendRequestSeconds,
                   "Seconds after a new player's first log-in at which a bot asks to be friends (0: never)")
        ->check(CLI::Range(0.0, 3600.0));
    cli.add_flag("--log-requests", options.LogRequests, "Log every request that a client sends");
    // The macro returns from `main` by itself on a parse error and also after `--help`, so nothing
    // below runs with options that were only partly read.
    CLI11_PARSE(cli, argc, argv);

    try {
        DevServer::DevServer server(options);
        std::printf("%s\n", server.ServerListUrl().c_str());
        // Output to a pipe is buffered in blocks. Without the flush, a program that starts this
        // one and waits for the URL could see nothing while `Run` goes on.
        std::fflush(stdout);
        Log::Info("Game on 127.0.0.1:{}, over WebSocket on 127.0.0.1:{}, chat on 127.0.0.1:{}", server.GamePort(),
                  server.WebSocketPort(), server.ChatPort());
        server.Run(true);
    } catch (const std::exception& error) {
        Log::Error("mitosa-devserver: {}", error.what());
        return 1;
    }
    return 0;
}
