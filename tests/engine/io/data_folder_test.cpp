/*
 * Checks where the data folder lies by default, that it is made on construction, and which names
 * it resolves. Environment variables are set through scoped objects, so one case does not leak
 * into the next.
 */
#include "engine/io/data_folder.h"

#include <gtest/gtest.h>

#include "engine/io/local_file_system.h"
#include "support/files.h"
#include "support/scoped_variable.h"

namespace Mitosa {
namespace {

using ::Mitosa::Testing::ScopedVariable;

TEST(DataFolder, DefaultsToTheUsersDataFolder) {
    const ScopedVariable home("HOME", "/home/player");
    {
        const ScopedVariable dataHome("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DataFolder::DefaultRoot(), Path("/srv/data/mitosa"));
    }
    // An unset, an empty and a relative value all fall back to the folder under HOME.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        const ScopedVariable dataHome("XDG_DATA_HOME", ignored);
        EXPECT_EQ(DataFolder::DefaultRoot(), Path("/home/player/.local/share/mitosa"));
    }
}

TEST(DataFolder, IsMadeWhenMissing) {
    Testing::TempFolder temp;
    LocalFileSystem files;
    // The parent "a" is missing too, so the whole chain of folders has to be made.
    const DataFolder folder(temp.Path() / "a" / "mitosa", files);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Root()));
}

TEST(DataFolder, ResolvesOnlyNamesInsideIt) {
    Testing::TempFolder temp;
    LocalFileSystem files;
    const DataFolder folder(temp.Path(), files);
    EXPECT_EQ(folder.Resolve("data"), temp.Path() / "data");
    EXPECT_EQ(folder.Resolve("saves/./slot1"), temp.Path() / "saves/slot1");
    using namespace std::string_view_literals;
    // The literals keep their length, so the last name really contains its zero byte; as a plain C
    // string it would end after "a" and be a valid name. "a/.." and "." do not leave the folder,
    // but they name the folder itself and not something in it.
    for (const std::string_view outside :
         {""sv, "/etc/passwd"sv, ".."sv, "../x"sv, "saves/../../x"sv, "a/.."sv, "."sv, "./"sv, "a\0b"sv}) {
        EXPECT_EQ(folder.Resolve(outside), std::nullopt) << outside;
    }
}

}  // namespace
}  // namespace Mitosa
