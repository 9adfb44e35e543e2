// Every skin, emoticon and background the game can name has its picture among the assets.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "engine/base/enum.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "protocol/ids/skins.h"
#include "storage/background_enum.h"

namespace Mitosa::Battle {
namespace {

// Locate returning nothing counts as missing, and so does a path that is not a regular file, such
// as a folder of that name. The error_code overload reports a filesystem error as false instead of
// throwing out of the test.
bool HasPicture(const std::string& path) {
    const std::optional<std::filesystem::path> file = Resources::Current().Locate(path, ".svg");
    std::error_code ignored;
    return file && std::filesystem::is_regular_file(*file, ignored);
}

template <class E>
void ExpectAPictureForEach(std::string_view folder) {
    // The entry's name is used unchanged as the file name, so a new enum entry needs a picture
    // spelled exactly like it. EXPECT lets the loop go on, and one run lists all the gaps.
    for (const auto& entry : kEnumEntries<E>) {
        const std::string path = fmt::format("Sprites/Battle/{}/{}", folder, entry.Name);
        EXPECT_TRUE(HasPicture(path)) << path << " is missing";
    }
}

TEST(BoardPictures, EveryNamedLookHasItsPicture) {
    // Constructed before the first lookup, because HasPicture goes through Resources::Current().
    Engine engine{EngineOptions{.VirtualClock = true}};
    ExpectAPictureForEach<Net::PlayerSkinEnum>("Skins");
    ExpectAPictureForEach<Net::MassSkinEnum>("Emoticons");
    ExpectAPictureForEach<Storage::BackgroundEnum>("Backgrounds");
    for (const char* path :
         {"Sprites/Battle/Mass", "Sprites/Battle/Virus", "Sprites/Battle/Border", "Sprites/Battle/Pellets/Pellet1"})
        EXPECT_TRUE(HasPicture(path)) << path << " is missing";
}

}  // namespace
}  // namespace Mitosa::Battle
