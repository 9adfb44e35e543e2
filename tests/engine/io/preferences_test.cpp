/*
 * Saves and reloads preferences in a temporary folder, and makes chosen file steps fail to see
 * what remains on disk. A second Preferences object on the same folder plays the part of the next
 * run, so what it returns must have gone through the file. Expected log messages are announced
 * before the code that causes them.
 */
#include "engine/io/preferences.h"

#include <gtest/gtest.h>

#include "engine/base/services.h"
#include "engine/io/faulty_file_system.h"
#include "engine/io/local_file_system.h"
#include "support/files.h"
#include "support/log_watch.h"

namespace Mitosa {
namespace {

class PreferencesTest : public testing::Test {
protected:
    // The order matters, since members are built from top to bottom: _files wraps _local, _folder
    // needs _temp and _files, and _file needs _temp.
    Testing::TempFolder _temp;
    LocalFileSystem _local;
    FaultyFileSystem _files{_local};
    DataFolder _folder{_temp.Path(), _files};
    Path _file = _temp.Path() / "prefs.json";
};

TEST_F(PreferencesTest, KeepsEachKindOfValueAcrossRuns) {
    {
        Preferences prefs(_files, _folder);
        prefs.SetString("Name", "Cell");
        prefs.SetInt("MaxScore", 1234);
        prefs.SetFloat("Volume", 0.25f);
        prefs.SetBool("Muted", true);
        ASSERT_TRUE(prefs.Save());
    }
    const Preferences prefs(_files, _folder);
    EXPECT_EQ(prefs.GetString("Name"), "Cell");
    EXPECT_EQ(prefs.GetInt("MaxScore"), 1234);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.25f);
    EXPECT_TRUE(prefs.GetBool("Muted"));
    EXPECT_EQ(prefs.GetInt("Missing", 7), 7);
    // A value of another kind counts as missing: "Name" holds a string, so GetInt returns the
    // default 7. The exception is an integer read as a float, which is converted.
    EXPECT_EQ(prefs.GetInt("Name", 7), 7);
    EXPECT_EQ(prefs.GetString("MaxScore", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("MaxScore"), 1234.0f);
}

TEST_F(PreferencesTest, DeletedKeysStayDeletedAndTheDestructorSavesPendingChanges) {
    {
        Preferences prefs(_files, _folder);
        prefs.SetString("UUID", "device");
        prefs.SetString("UserAccessToken", "account");
        prefs.SetInt("MaxScore", 5);
    }
    {
        Preferences prefs(_files, _folder);
        EXPECT_TRUE(prefs.HasKey("UUID"));
        prefs.DeleteKey("UUID");
        EXPECT_FALSE(prefs.HasKey("UUID"));
    }
    Preferences prefs(_files, _folder);
    EXPECT_FALSE(prefs.HasKey("UUID"));
    EXPECT_EQ(prefs.GetString("UserAccessToken"), "account");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("MaxScore"));
    ASSERT_TRUE(prefs.Save());
    // Deleting everything leaves an empty JSON object in the file, not an empty or missing file.
    EXPECT_EQ(Testing::ReadWholeFile(_file), "{}");
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsideAndDefaultsAreUsed) {
    // The texts are JSON that is cut off, valid JSON that is not an object, and 100000 open
    // brackets, which could exhaust the stack of a parser that recurses without a limit.
    for (const std::string& damaged :
         std::vector<std::string>{"{\"MaxScore\": 12", "[1, 2]", std::string(100000, '[')}) {
        _temp.Write("prefs.json", damaged);
        Testing::ExpectLog("are damaged");
        Preferences prefs(_files, _folder);
        EXPECT_FALSE(prefs.HasKey("MaxScore"));
        // Each round uses the same name, so a newly damaged file has to replace the one kept
        // before.
        EXPECT_EQ(Testing::ReadWholeFile(_temp.Path() / "prefs.json.damaged"), damaged);
        prefs.SetInt("MaxScore", 3);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(_files, _folder).GetInt("MaxScore"), 3);
    }
}

TEST_F(PreferencesTest, ADamagedFileThatCannotBeMovedAsideIsNotOverwritten) {
    _temp.Write("prefs.json", "{oops");
    // Set before Preferences is built, so that the move already fails when the damaged file is
    // first loaded.
    _files.FailStep(FileStep::Rename);
    Testing::ExpectLog("cannot be moved aside");
    Testing::ExpectLog("not saved");
    Preferences prefs(_files, _folder);
    prefs.SetInt("MaxScore", 3);
    // Saving is refused because the damaged text exists only in this file, and a write would
    // destroy it.
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(Testing::ReadWholeFile(_file), "{oops");
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFileAndTheChangesPending) {
    {
        Preferences prefs(_files, _folder);
        prefs.SetInt("MaxScore", 1);
    }
    Testing::ExpectLog("Cannot save preferences");
    Preferences prefs(_files, _folder);
    prefs.SetInt("MaxScore", 2);
    // The failure hits only the next save. The second one succeeds without another SetInt, which
    // shows that the value 2 was still pending.
    _files.FailStep(FileStep::Write);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(Preferences(_files, _folder).GetInt("MaxScore"), 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(_files, _folder).GetInt("MaxScore"), 2);
}

TEST_F(PreferencesTest, AreReachedThroughTheEnginesServices) {
    Services services;
    // Provided first, because the folder on the next line is built with CurrentFileSystem().
    Services::Provide<IFileSystem>(std::make_unique<LocalFileSystem>());
    Services::Provide<DataFolder>(std::make_unique<DataFolder>(_temp.Path() / "engine", CurrentFileSystem()));
    Services::Get<Preferences>().SetInt("MaxScore", 9);
    // Nothing here provides Preferences: Services supplies it on request, and a value set through
    // one Get is seen through the next.
    EXPECT_EQ(Services::Get<Preferences>().GetInt("MaxScore"), 9);
    EXPECT_EQ(Services::Get<Preferences>().FilePath(), _temp.Path() / "engine" / "prefs.json");
}

}  // namespace
}  // namespace Mitosa
