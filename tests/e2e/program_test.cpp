// Runs the mitosa program with no display, as a script or a user without a desktop would.
#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/program.h"
#include "engine/desktop/png_file.h"
#include "support/files.h"

namespace Mitosa {
namespace {

using Testing::Program;

// Google Test builds a fresh fixture for each test, so no test sees the files of another. Runs
// within one test share the folder, as the rows and loop passes below do.
class ProgramTest : public testing::Test {
protected:
    Testing::TempFolder _home;
};

TEST_F(ProgramTest, AnswersItsOptionsAndRefusesWhatItCannotDo) {
    // A row holds a single expected text, so --help is run once for each option it must mention.
    // The last row passes neither --headless nor --screenshot, and Program hides the display, so
    // the run must end with 2 instead of opening a window.
    const struct {
        std::vector<std::string> Arguments;
        int ExitCode;
        const char* Says;
    } cases[] = {
        {{"--help"}, 0, "--quit-after"},
        {{"--help"}, 0, "--server-list"},
        {{"--help"}, 0, "--ca-file"},
        {{"--help"}, 0, "--sandbox"},
        {{"--server-list", "ftp://127.0.0.1/"}, 2, "http:// or https://"},
        {{"--ca-file", "no-such.pem"}, 2, "--ca-file"},
        {{"--version"}, 0, "mitosa 1.0.0"},
        {{"--bogus"}, 2, "not expected: --bogus"},
        {{"--size", "0x5"}, 2, "WIDTHxHEIGHT"},
        {{"--size", "wide"}, 2, "WIDTHxHEIGHT"},
        {{"--quit-after", "-1"}, 2, "--quit-after"},
        {{"--headless", "--screenshot", "shot.png"}, 2, "excludes"},
        {{"--quit-after", "1"}, 2, "no display to open a window on"},
    };
    // The checks are EXPECT, so a row that fails is reported by its first argument and the
    // remaining rows still run.
    for (const auto& [arguments, exitCode, says] : cases) {
        Program program(MITOSA_PROGRAM, arguments, _home.Path());
        // Finish comes before Written, so that the text is searched once the program has ended. A
        // run ended by a signal gives -1, which matches no row.
        EXPECT_EQ(program.Finish(), exitCode) << arguments.front();
        EXPECT_NE(program.Written().find(says), std::string::npos) << arguments.front() << ": " << program.Written();
    }
}

TEST_F(ProgramTest, SavesTheLastFrameWithNoDisplay) {
    const std::filesystem::path shot = _home.Path() / "shot.png";
    // The size differs from the 1280x720 that a run without --size reports in the next test, so
    // the checks of width and height show that the option reached the saved frame.
    Program program(MITOSA_PROGRAM, {"--screenshot", shot.string(), "--quit-after", "0.2", "--size", "640x360"},
                    _home.Path());
    ASSERT_EQ(program.Finish(), 0) << program.Written();

    std::string error;
    const std::optional<Image> image = LoadPng(shot, error);
    // ASSERT stops the test here, since the lines below dereference the optional.
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->Width, 640);
    ASSERT_EQ(image->Height, 360);
    const std::uint8_t* corner = image->Row(0);
    // The board's background, a dark teal, lies behind everything from the start.
    EXPECT_GT(corner[2], corner[0] + 20);
    // The bytes are promoted to int before they are added, so the sum cannot wrap: 200 + 100 + 50
    // gives 350 and fails, where eight bits would leave 94 and pass.
    EXPECT_LT(corner[0] + corner[1] + corner[2], 300);
}

TEST_F(ProgramTest, RunsHeadlessUntilTermination) {
    // The test creates neither of these two levels, so the program has to make the nested path
    // itself.
    const std::filesystem::path data = _home.Path() / "saved" / "here";
    Program program(MITOSA_PROGRAM, {"--headless", "--data-dir", data.string()}, _home.Path());
    // The signal must wait for this line. Sent before the program handles SIGTERM, it would end
    // the process by default and Finish would give -1 instead of 0.
    ASSERT_TRUE(program.WaitFor("Running at 1280x720 pixels, headless")) << program.Written();
    EXPECT_TRUE(std::filesystem::is_directory(data));
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Finish(), 0) << program.Written();
    EXPECT_NE(program.Written().find("Quitting"), std::string::npos);
}

TEST_F(ProgramTest, TheStoreIsUnavailableUnlessTheSandboxStandsInAndSaysSo) {
    // Both passes use the same home folder, the plain run first and the sandbox run second.
    for (const bool sandbox : {false, true}) {
        std::vector<std::string> arguments{"--headless", "--quit-after", "50", "--server-list", "http://127.0.0.1:9/"};
        if (sandbox) arguments.emplace_back("--sandbox");
        Program program(MITOSA_PROGRAM, arguments, _home.Path());
        // However slow the machine, the store and the analytics have started once the store has said how it is.
        EXPECT_TRUE(program.WaitUntil([sandbox](const std::string& written) {
            // The predicate gets everything written so far, not just the newest piece, so the two
            // sandbox lines may come in either order and in separate reads.
            const auto has = [&written](std::string_view text) { return written.find(text) != std::string::npos; };
            return sandbox ? has("Sandbox store: test prices") && has("Sandbox analytics: events go to this log")
                           : has("IAP unavailable");
        })) << program.Written();
        program.Signal(SIGTERM);
        ASSERT_EQ(program.Finish(), 0) << program.Written();
        const std::string& written = program.Written();
        // Comparing with the flag checks both directions: the plain run must have this line and
        // neither sandbox line, the sandbox run the reverse. It is done after the end, so that a
        // wrong line written late counts too.
        EXPECT_EQ(written.find("IAP unavailable") != std::string::npos, !sandbox) << written;
        EXPECT_EQ(written.find("Sandbox store: test prices") != std::string::npos, sandbox) << written;
        EXPECT_EQ(written.find("Sandbox analytics: events go to this log") != std::string::npos, sandbox) << written;
    }
}

TEST_F(ProgramTest, SaysSoWhenItsAssetsAreMissing) {
    // Just the executable is copied, so nothing that stood beside the original comes along. The
    // folder has to exist before copy_file is called.
    const std::filesystem::path copy = _home.Path() / "bin" / "mitosa";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(MITOSA_PROGRAM, copy);
    // Without --headless the lack of a display would also end the run with 2, so the option and
    // the check of the text together tell the two failures apart.
    Program program(copy, {"--headless", "--quit-after", "0"}, _home.Path());
    EXPECT_EQ(program.Finish(), 2);
    EXPECT_NE(program.Written().find("The assets are missing"), std::string::npos) << program.Written();
}

}  // namespace
}  // namespace Mitosa
