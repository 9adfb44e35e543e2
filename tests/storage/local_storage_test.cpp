/*
 * Runs the whole local storage against real files: records start from defaults or from a stored
 * catalog, a watched change starts a countdown, the record is then written into the live catalog,
 * and a flush puts the catalog on disk. The tests move time on by frames of 0.1 s and look at each
 * stage on its own: the schedules, the live catalog through EntryData, and the file through
 * OnDisk. They also cover saving on pause and quit, the move from old preference keys, and entries
 * that cannot be read. Files and preferences must be prepared before Launch, which is when they
 * are read.
 */
#include "storage/local_storage.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/base/frame_time.h"
#include "engine/localization/localization_settings.h"
#include "engine/scene/application.h"
#include "storage/entry_codec.h"
#include "storage_fixture.h"
#include "support/log_watch.h"
#include "vectors.h"

namespace Mitosa::Storage::Testing {
namespace {

using LocalStorageTest = StorageFixture;

/// The data of a record's entry in the live catalog; a write replaces it with new bytes (new salt and vector).
std::optional<std::vector<std::uint8_t>> EntryData(const PersistentEncryptedObjectStorage& store,
                                                   std::string_view name) {
    // No catalog, no such entry and an entry without data all give the same empty result. The data
    // is returned as a copy, so it stays usable after this catalog is gone and can be compared
    // with a later one.
    const std::optional<ObjectStorageCatalog> catalog = store.Catalog();
    if (!catalog) return std::nullopt;
    const StorageContainer* container = catalog->Find(name);
    return container ? container->Data : std::nullopt;
}

TEST_F(LocalStorageTest, AFirstLaunchHoldsTheDefaultsAndSavesEveryRecordOnceAboutTwoSecondsLater) {
    LocalStorage& storage = Launch();
    // The task is already complete after Launch, with no frame in between, so the result can be
    // taken without waiting.
    Task<SettingsStorage*> settingsTask = storage.GetAsync<SettingsStorage>();
    ASSERT_TRUE(settingsTask.IsCompleted());
    SettingsStorage& settings = *settingsTask.Result();

    const std::string credentials = settings.GetAuthCredentials();
    // The fixed 4 and the digit from 8 to b are the marks of version and variant that a random
    // GUID carries.
    EXPECT_TRUE(std::regex_match(credentials,
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << "a new random GUID";
    EXPECT_EQ(settings.LastConnectedCluster.Value(), Net::ClusterEnum::Ru);  // a Ukrainian system
    EXPECT_EQ(settings.Locale.Value(), "ru");
    EXPECT_TRUE(settings.TutorialCompleted.Value());
    EXPECT_TRUE(settings.TutorialFirstTime.Value());
    EXPECT_EQ(settings.BatterySaving.Value(), BatterySavingEnum::None);
    EXPECT_EQ(settings.LastRoomType.Value(), Net::RoomType::FFA);
    EXPECT_TRUE(Record<GameControlsStorage>().Superfeed.Value());
    EXPECT_EQ(Record<AppUpdateStorage>().NextRequestDate.Value(), DateTime::MinValue);
    EXPECT_TRUE(Record<AchievementsStorage>().AchievementsUnlocked.IsEmpty());

    Frames(20);  // 2.0 s: the first three records restarted their countdown a frame after the start
    // The live catalog and the file are separate stages: at 2.0 s the achievements are already in
    // the catalog, but nothing has been flushed to disk.
    EXPECT_FALSE(std::filesystem::exists(File("data")));
    EXPECT_TRUE(EntryData(*_store, "Achievements"));
    // Another 0.4 s lets the other three countdowns run out and the flush follow.
    Frames(4);
    ASSERT_TRUE(std::filesystem::exists(File("data")));
    for (const char* name : {"Settings", "GameControls", "AppUpdate", "Achievements"}) {
        EXPECT_TRUE(EntryData(*_store, name)) << name;
    }

    // The smallest date is stored without a zone, and reads back as itself.
    Json document = Record<AppUpdateStorage>().ToDocument();
    EXPECT_EQ(document["date"]["Value"], "0001-01-01T00:00:00");
    const std::unique_ptr<SettingsStorage> stored = OnDisk<SettingsStorage>();
    ASSERT_TRUE(stored);
    // The random credential must be stored as it was generated. A player whose id changed between
    // two launches would come back as somebody else.
    EXPECT_EQ(stored->GetAuthCredentials(), credentials);
    EXPECT_EQ(OnDisk<AppUpdateStorage>()->NextRequestDate.Value(), DateTime::MinValue);

    // The selected locale is followed and stored; the credential never reaches the log.
    LocalizationSettings::Current().SelectedLocaleChanged.Raise("fr");
    EXPECT_EQ(settings.Locale.Value(), "fr");
    EXPECT_EQ(Mitosa::Testing::CountLogged(credentials), 0);
}

TEST_F(LocalStorageTest, ARecordIsSavedTwoSecondsAfterItsLastWatchedChange) {
    LocalStorage& storage = Launch();
    // 3.0 s, enough for the write that follows every start; it would otherwise be counted among
    // the writes below.
    Frames(30);  // past the save at start
    GameControlsStorage& controls = Record<GameControlsStorage>();
    SettingsStorage& settings = Record<SettingsStorage>();
    AchievementsStorage& achievements = Record<AchievementsStorage>();

    // Each frame's writes, per record, over 6 s with changes at 0.0 s, 1.5 s and 3.0 s.
    std::vector<int> controlWrites;
    auto before = EntryData(*_store, "GameControls");
    for (int frame = 0; frame < 60; ++frame) {
        // The changes are 1.5 s apart, less than the 2.0 s of the countdown, so each one restarts
        // it before it can run out. Three changes therefore lead to a single write.
        if (frame == 0 || frame == 15 || frame == 30) controls.HandBrake = !controls.HandBrake.Value();
        Frames(1);
        auto now = EntryData(*_store, "GameControls");
        // Any write shows up as different bytes, even of an unchanged record, because each
        // encryption takes a new salt and vector.
        if (now != before) controlWrites.push_back(frame);
        before = std::move(now);
    }
    // 2.0 s after the frame in which the last change was seen, a frame after the change itself.
    ASSERT_EQ(controlWrites.size(), 1u);
    // The last change falls in frame 30, is seen in frame 31 and is written 20 frames later, in
    // frame 51. The tolerance of one frame leaves room for the rounding of summed frame times.
    EXPECT_NEAR(controlWrites[0], 51, 1);
    EXPECT_TRUE(OnDisk<GameControlsStorage>()->HandBrake.Value());

    // Values that are not watched schedule nothing; an added achievement does, a removed one does not.
    settings.TutorialCompleted = false;
    achievements.AchievementsUnlocked.Add("first");
    Frames(2);
    // Two records were changed but only one is scheduled, which shows that the tutorial flag is
    // not watched.
    ASSERT_EQ(storage.Schedules().size(), 1u);
    EXPECT_EQ(storage.Schedules()[0].first, &achievements);
    Frames(25);
    EXPECT_TRUE(storage.Schedules().empty());
    achievements.AchievementsUnlocked.Remove("first");
    Frames(2);
    EXPECT_TRUE(storage.Schedules().empty());

    // With time standing still, no countdown advances.
    controls.SwapControls = true;
    // Two frames let the change be seen and its countdown begin before time is stopped.
    Frames(2);
    FrameTime::Current().TimeScale = 0;
    const float left = storage.Schedules().at(0).second;
    // 4.0 s of frames at normal speed, twice the countdown. With a time scale of 0 each frame
    // takes nothing off, so the exact comparison of floats holds; a save would have emptied the
    // list and made at(0) throw.
    Frames(40);
    EXPECT_EQ(storage.Schedules().at(0).second, left);
}

TEST_F(LocalStorageTest, PausingOrQuittingSavesEveryChangeAtOnce) {
    Launch();
    SettingsStorage& settings = Record<SettingsStorage>();
    settings.NickName = "Капля";
    settings.SetAuthCredentials("server-account-key");
    // No frame runs between the change and this call, so the saving and the flush must both be
    // finished when it returns. A paused app may get no further frame.
    Application::Current().NotifyPause(true);
    std::unique_ptr<SettingsStorage> stored = OnDisk<SettingsStorage>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->NickName.Value(), "Капля");
    EXPECT_EQ(stored->GetAuthCredentials(), "server-account-key");
    // The forced save also clears the countdowns, so the same change is not written a second time
    // later on.
    EXPECT_TRUE(_root->Storage->Schedules().empty());
    Application::Current().NotifyPause(false);

    Record<GameControlsStorage>().ControlsV2 = true;
    Application::Current().Quit();
    EXPECT_TRUE(OnDisk<GameControlsStorage>()->ControlsV2.Value());
    EXPECT_EQ(Mitosa::Testing::CountLogged("server-account-key"), 0);
}

// The order protects the account: the old keys may go only when the file that replaces them is on
// disk. If they were deleted first, a failed flush would leave the account in neither place.
TEST_F(LocalStorageTest, OldPreferenceKeysAreDeletedOnlyAfterAFlushThatHoldsTheirValues) {
    Mitosa::Testing::ExpectLog("Unable to write storage to file");
    Preferences& preferences = Services::Get<Preferences>();
    preferences.SetString("UUID", "old-device");
    preferences.SetString("UserAccessToken", "old-account");
    // Puts the keys on disk, where the separate Preferences objects below look for them.
    ASSERT_TRUE(preferences.Save());

    Launch();
    SettingsStorage& settings = Record<SettingsStorage>();
    // With both old keys present, the account token wins over the device id.
    EXPECT_EQ(settings.GetAuthCredentials(), "old-account");
    // Both values have been taken over, but their keys are only noted for deletion at this point.
    EXPECT_EQ(settings.KeysAwaitingDeletion(), (std::vector<std::string>{"UUID", "UserAccessToken"}));

    // The first flush fails: the old account must still be found by the next run.
    const int renames = _files.Calls(FileStep::Rename);
    // Fails the rename, so the new content never takes the place of the real file. The count is
    // taken before, because earlier saves may have renamed files too.
    _files.FailStep(FileStep::Rename);
    Frames(23);
    // Exactly one attempt more: the flush was tried and failed, and the retry has not come yet.
    ASSERT_EQ(_files.Calls(FileStep::Rename), renames + 1);
    // A new Preferences object reads from disk, so this shows what the next run would find and not
    // what this run holds in memory.
    EXPECT_TRUE(Preferences(_local, _folder).HasKey("UserAccessToken"));
    EXPECT_FALSE(OnDisk<SettingsStorage>());

    Frames(2);  // the flush loop tries again
    const std::unique_ptr<SettingsStorage> stored = OnDisk<SettingsStorage>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetAuthCredentials(), "old-account");
    const Preferences next(_local, _folder);
    EXPECT_FALSE(next.HasKey("UUID"));
    EXPECT_FALSE(next.HasKey("UserAccessToken"));
    // An empty list means that later flushes have nothing more to delete.
    EXPECT_TRUE(settings.KeysAwaitingDeletion().empty());
}

TEST_F(LocalStorageTest, AKeyWhoseFieldIsSetStaysAndAStoredAccountFillsItsEmptyPartner) {
    SettingsStorage stored;
    Json document = stored.ToDocument();
    document["deviceId"]["Value"] = "stored-device";
    // Reading the changed document back into the record gives an entry just like one saved by an
    // earlier run, with only the device id chosen by the test.
    stored.Populate(document);
    ObjectStorageCatalog catalog = ObjectStorageCatalog::Create();
    catalog.Put("Settings", StorageContainer{1, StorageEncryptionModeEnum::Default,
                                             TrySerializeAndEncrypt(stored.ToDocument(), kPassPhrase, "")});
    const BsonResult bytes = catalog.ToBson();
    _temp.Write("data", std::string(bytes.Bytes.begin(), bytes.Bytes.end()));
    Services::Get<Preferences>().SetString("UUID", "old-device");

    Launch();
    // The stored device id is kept against the old key's "old-device", and it serves as the
    // credential.
    EXPECT_EQ(Record<SettingsStorage>().GetAuthCredentials(), "stored-device");
    // A key whose value was not taken over must not be listed, since its deletion would lose a
    // value that is stored nowhere else.
    EXPECT_TRUE(Record<SettingsStorage>().KeysAwaitingDeletion().empty());
    // 2.5 s, long enough for the save and flush after which listed keys are deleted.
    Frames(25);
    EXPECT_TRUE(Services::Get<Preferences>().HasKey("UUID"));
}

TEST_F(LocalStorageTest, AnEntryThatCannotBeReadStartsAtItsDefaultsAndItsFileIsKept) {
    SettingsStorage stored;
    Json good = stored.ToDocument();
    // These three values differ from the defaults, so anything that leaks from an unreadable entry
    // into the record shows in the checks below.
    good["name"]["Value"] = "Old name";
    good["lastRoomType"]["Value"] = 2;
    good["accountId"]["Value"] = "linked-account";
    Json wrongType = good;
    wrongType["accountId"]["Value"] = 5;  // the last field: the others are read before it fails

    struct Case {
        const char* Name;
        StorageContainer Container;
        const char* Logged;
        /// A wrong pass phrase leaves valid padding once in about 256 random salts: the garbage then fails to read
        /// as a document instead.
        const char* OrLogged = nullptr;
    };
    // Each row fails at a different step: the decryption, the check of the mode, the missing data,
    // and the reading of the fields. The row in unique mode is encrypted with the right pass
    // phrase, so nothing but its mode can be the reason for refusing it.
    const std::vector<Case> cases = {
        {"another pass phrase",
         {1, StorageEncryptionModeEnum::Default, TrySerializeAndEncrypt(good, "another-passphrase1", "")},
         "Unable to decrypt storage",
         "Unable to deserialize storage"},
        {"unique mode",
         {1, StorageEncryptionModeEnum::Unique, TrySerializeAndEncrypt(good, kPassPhrase, "")},
         "encryption mode Unique"},
        {"no data", {1, StorageEncryptionModeEnum::Default, std::nullopt}, "has no data"},
        {"a value of the wrong type",
         {1, StorageEncryptionModeEnum::Default, TrySerializeAndEncrypt(wrongType, kPassPhrase, "")},
         "Unable to deserialize storage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Which of the two lines appears depends on the random salt, so neither can be required
        // alone. Both are allowed here, and their sum is checked after the frames.
        if (c.OrLogged) {
            Mitosa::Testing::AllowLog(c.Logged);
            Mitosa::Testing::AllowLog(c.OrLogged);
        } else {
            Mitosa::Testing::ExpectLog(c.Logged);
        }
        Mitosa::Testing::AllowLog("Kept the store that could not be read");
        // Removes the copy kept by the previous row; otherwise the check at the end could find
        // that one.
        std::filesystem::remove(File("data_damaged"));
        ObjectStorageCatalog catalog = ObjectStorageCatalog::Create();
        catalog.Put("Settings", c.Container);
        const BsonResult bytes = catalog.ToBson();
        const std::string original(bytes.Bytes.begin(), bytes.Bytes.end());
        _temp.Write("data", original);

        LocalStorage& storage = Launch();
        Task<SettingsStorage*> settings = storage.GetAsync<SettingsStorage>();
        ASSERT_TRUE(settings.IsCompleted());
        // In the row with the wrong type the name had already been read as "Old name" when the
        // account failed. An empty name proves that a half-filled record is put back to its
        // defaults.
        EXPECT_EQ(settings.Result()->NickName.Value(), "");
        EXPECT_EQ(settings.Result()->LastRoomType.Value(), Net::RoomType::FFA);
        EXPECT_NE(settings.Result()->GetAuthCredentials(), "linked-account");

        // Long enough for the defaults to be saved and flushed, which replaces the unreadable
        // file. The old bytes must by then be in the kept copy.
        Frames(25);
        if (c.OrLogged) {
            EXPECT_GE(Mitosa::Testing::CountLogged(c.Logged) + Mitosa::Testing::CountLogged(c.OrLogged), 1);
        }
        EXPECT_EQ(Mitosa::Testing::ReadWholeFile(File("data_damaged")), original);
        // The new file can be read again, so one bad entry does not spoil the launches that
        // follow.
        EXPECT_TRUE(OnDisk<SettingsStorage>());
        Restart();
    }
}

TEST_F(LocalStorageTest, TheVectorCatalogReadsIntoTheFourRecords) {
    _temp.Write("data", Mitosa::Testing::ReadWholeFile(Mitosa::Testing::TestFile("storage/vectors/catalog.bin")));
    // The known file was encrypted with its own pass phrase, which has to replace the fixture's.
    Launch(kVectorPassPhrase);
    const Json expected = VectorJson("catalog.json")["storages"];
    // Comparing whole documents covers every field of a record, including those that the single
    // checks below do not name.
    EXPECT_EQ(Record<SettingsStorage>().ToDocument(), expected["Settings"]);
    EXPECT_EQ(Record<GameControlsStorage>().ToDocument(), expected["GameControls"]);
    EXPECT_EQ(Record<AppUpdateStorage>().ToDocument(), expected["AppUpdate"]);
    EXPECT_EQ(Record<AchievementsStorage>().ToDocument(), expected["Achievements"]);

    const SettingsStorage& settings = Record<SettingsStorage>();
    EXPECT_EQ(settings.GetAuthCredentials(), "vector-account-0001");
    EXPECT_EQ(settings.Locale.Value(), "ru");  // a stored locale is kept whatever the system's language
    EXPECT_EQ(settings.BatterySaving.Value(), BatterySavingEnum::Low);
    EXPECT_EQ(Record<AppUpdateStorage>().NextRequestDate.Value().Year(), 2024);
}

TEST_F(LocalStorageTest, ARecordWithoutAnAssetIsAMissingKey) {
    LocalStorage& storage = Launch();
    // A record type that exists only inside this test, so the storage cannot have an asset for it.
    struct Unloaded final : GlobalStorageT<Unloaded> {
        void ResetToDefaults() override {}
        Json ToDocument() const { return Json::object(); }
        void Populate(const Json&) {}
    };
    EXPECT_THROW(storage.Get<Unloaded>(), std::out_of_range);
    Task<Unloaded*> missing = storage.GetAsync<Unloaded>();
    // The failure does not leave GetAsync itself: the task is complete at once and throws when its
    // result is taken. A caller that never asks for the result would not notice the missing
    // record.
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_THROW(missing.Result(), std::out_of_range);
}

}  // namespace
}  // namespace Mitosa::Storage::Testing
