// The Mitosa client: reads its options and runs the game on the desktop.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <string_view>

#include "app/client.h"
#include "app/main_camera.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/desktop/desktop_app.h"
#include "engine/io/data_folder.h"
#include "model/app/connection_settings.h"

namespace {

/// "WIDTHxHEIGHT", each from 1 to 16384.
bool ParseSize(std::string_view text, Mitosa::Vector2Int& size) {
    constexpr int kMaxSide = 16384;
    // The first cross splits the text, in either case. A second one, as in "1x2x3", ends up in the
    // height and is refused there.
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return false;
    const auto readSide = [](std::string_view part, int& side) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), side);
        // Parsing stops at the first character that is not a digit, so the end check is what
        // refuses "720p". An empty side or one too large for an int comes back as an error.
        return error == std::errc() && end == part.data() + part.size() && side >= 1 && side <= kMaxSide;
    };
    return readSide(text.substr(0, cross), size.x) && readSide(text.substr(cross + 1), size.y);
}

// Looks only at the scheme, in lower case; the rest of the address is not examined.
bool IsWebAddress(std::string_view text) {
    return text.starts_with("http://") || text.starts_with("https://");
}

}  // namespace

int main(int argc, char** argv) {
    Mitosa::DesktopOptions options;
    CLI::App cli("Mitosa: grow your cell under the microscope, and eat the others.", "mitosa");
    cli.set_version_flag("--version", fmt::format("mitosa {}", MITOSA_VERSION));

    std::string size = "1280x720";
    std::string dataFolder;
    double quitAfter = 0;
    std::string screenshot;
    cli.add_option("--size", size, "Window size in points, WIDTHxHEIGHT")->capture_default_str();
    cli.add_option("--data-dir", dataFolder, "Where to keep saved data (default: mitosa in the XDG data folder)");
    // Kept so that the screenshot option can exclude it: giving both is a parse error.
    CLI::Option* headless =
        cli.add_flag("--headless", options.Headless, "Run the whole game in real time with no window and no drawing");
    CLI::Option* quitAfterOption =
        cli.add_option("--quit-after", quitAfter, "Quit after this many seconds")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", screenshot, "Save the last frame as this PNG file (works with no display too)")
        ->excludes(headless);
    cli.add_flag("--sandbox", options.Sandbox,
                 "Use test doubles of the outside services, which say so in the log: for playing against a local "
                 "server");
    Mitosa::Model::ConnectionSettings connection;
    cli.add_option("--server-list", connection.ServerListBase,
                   "Where to fetch the server list from: the address that \"serverlist.php\" is appended to")
        ->capture_default_str();
    cli.add_option("--ca-file", connection.CaFile,
                   "Trust only the certificate authority in this PEM file for HTTPS, instead of the system's")
        ->check(CLI::ExistingFile);

    try {
        cli.parse(argc, argv);
        // Checks made after parsing throw the library's own error type, so they are reported by
        // the same handler as its built-in ones.
        if (!ParseSize(size, options.Size)) {
            throw CLI::ValidationError("--size", "expects WIDTHxHEIGHT, such as 1280x720");
        }
        if (!IsWebAddress(connection.ServerListBase)) {
            throw CLI::ValidationError("--server-list", "expects an http:// or https:// address");
        }
    } catch (const CLI::Error& error) {
        // Help and version requests also arrive as exceptions, with exit code 0. The library
        // prints those itself, while real errors become one line on stderr.
        if (error.get_exit_code() == 0) return cli.exit(error);
        std::fprintf(stderr, "mitosa: %s (see mitosa --help)\n", error.what());
        return Mitosa::ExitCodes::CannotRun;
    }

    options.DataFolder = dataFolder;
    options.Screenshot = screenshot;
    // The count tells whether the option was given, since an explicit 0 is allowed and looks the
    // same as the default value.
    if (quitAfterOption->count() > 0) options.QuitAfter = quitAfter;
    // Runs after the scheme check and before the callback below copies the settings.
    connection.ServerListBase = Mitosa::Model::ConnectionSettings::NormalizeBase(connection.ServerListBase);
    // The callback refers to a local of main, which lives until RunDesktop returns. It stores the
    // settings before starting the client, so that the client finds the chosen values from the
    // outset.
    return Mitosa::RunDesktop(options, [&connection] {
        Mitosa::Services::Get<Mitosa::Model::ConnectionSettings>() = connection;
        Mitosa::App::StartClient(Mitosa::App::BuildMainCamera());
    });
}
