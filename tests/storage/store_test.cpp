/*
 * Exercises the encrypted record store against real files in a temporary folder, through a file
 * system that can be told to fail. A write first lands in the store's catalog in memory; the file
 * follows later, from a flush loop that goes by frame time or from a direct Flush call. The tests
 * therefore write, step frames by hand, then open a second store over the same folder to see what
 * the disk holds. Frame moves time on, while Finish only runs the scheduler, so a write can be
 * completed without bringing the next flush closer.
 */
#include "storage/persistent_encrypted_object_storage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "engine/base/thread_pool.h"
#include "engine/io/faulty_file_system.h"
#include "engine/io/local_file_system.h"
#include "foundation/rx/reactive_collection.h"
#include "foundation/rx/reactive_property.h"
#include "storage/entry_codec.h"
#include "storage/entry_document.h"
#include "storage/store_pass_phrase.h"
#include "support/files.h"
#include "support/log_watch.h"
#include "vectors.h"

namespace Mitosa::Storage {
namespace {

// One field of each shape the tests need: text, number and list. The vector test reads two
// different entries into this same type and checks just the field that each one is about.
struct Record {
    Rx::ReactiveProperty<std::string> Name{""};
    Rx::ReactiveProperty<int> Score{0};
    Rx::ReactiveCollection<std::string> Unlocked;

    // The keys must match those in Populate. They must also match the checked-in vector catalog,
    // so renaming them on both sides still breaks the vector test.
    Json ToDocument() const {
        Json document = Json::object();
        WriteField(document, "name", Name);
        WriteField(document, "score", Score);
        WriteTextList(document, "unlocked", Unlocked);
        return document;
    }
    void Populate(const Json& document) {
        ReadField(document, "name", Name);
        ReadField(document, "score", Score);
        ReadTextList(document, "unlocked", Unlocked);
    }
};

/// An engine with no scene whose frames are stepped by hand, 0.1 s each, and a store in a folder of its own.
class StoreTest : public testing::Test {
protected:
    static constexpr double kStep = 0.1;
    // Tests that need an unreadable entry encrypt with some other phrase; whatever NewStore and
    // Entry make by default shares this one.
    static constexpr std::string_view kPassPhrase = "test-pass-phrase-19";

    // Stores made here share the folder and _files but no memory, so a second one stands for the
    // next run of the program. An injected fault applies to whichever store reaches that step
    // first.
    std::unique_ptr<PersistentEncryptedObjectStorage> NewStore() {
        auto store = std::make_unique<PersistentEncryptedObjectStorage>(_files, _temp.Path());
        store->DefaultPersistentEncryptionKey = kPassPhrase;
        return store;
    }

    // The clock is moved before the scheduler runs, so work resumed in a frame sees that frame's
    // time. Frame(3) adds 0.3 s, enough for one tick of the 0.2 s flush loop but not for two.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            FrameTime& time = FrameTime::Current();
            ++time.FrameCount;
            time.UnscaledDeltaTime = time.DeltaTime = kStep;
            time.UnscaledTime += kStep;
            time.Time += kStep;
            FrameScheduler::Current().Run(FrameStep::Update);
        }
    }

    /// Runs the main thread's share of the frame, with no time going by, until the pool's work is back.
    template <class T>
    T Finish(Task<T>& task) {
        // The limit is in real time because frame time stands still in this loop and could never
        // end it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            FrameScheduler::Current().Run(FrameStep::Update);
            std::this_thread::yield();
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // Success means that the catalog in memory has the entry. The file stays as it was until a
    // flush, so a test that looks at the disk must step frames or call Flush first.
    WriteResultEnum Write(PersistentEncryptedObjectStorage& store, const Record& record,
                          const std::string& name = "Record") {
        Task<WriteResult> task = store.WriteStorage(name, 1, record);
        return Finish(task).Result;
    }

    // Reads are expected to finish at once, without the scheduler, unlike writes, which go through
    // Finish. The result must point at the caller's own record, also when the read fails.
    ReadResultEnum Read(PersistentEncryptedObjectStorage& store, Record& record, const std::string& name = "Record") {
        Task<ReadResult<Record>> task = store.ReadStorage(name, record);
        EXPECT_TRUE(task.IsCompleted());
        const ReadResult<Record> result = task.Result();
        EXPECT_EQ(result.Value, &record);
        return result.Result;
    }

    /// What a new run of the program would find in the folder.
    std::unique_ptr<Record> ReadBack(const std::string& name = "Record") {
        // A fresh store sees just what was flushed. Null covers both an entry that is absent and
        // one that cannot be read.
        auto store = NewStore();
        auto record = std::make_unique<Record>();
        if (Read(*store, *record, name) != ReadResultEnum::Success) return nullptr;
        return record;
    }

    /// A catalog file in the folder, written by hand.
    void PutCatalog(const ObjectStorageCatalog& catalog, std::string_view fileName = "data") {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // without the file.
        const BsonResult bytes = catalog.ToBson();
        ASSERT_TRUE(bytes);
        _temp.Write(fileName, std::string(bytes.Bytes.begin(), bytes.Bytes.end()));
    }

    // Builds an entry without going through a store. A pass phrase other than the default gives
    // well-formed bytes that NewStore's key cannot open.
    static StorageContainer Entry(const Record& record, std::string_view passPhrase = kPassPhrase) {
        return {1, StorageEncryptionModeEnum::Default, TrySerializeAndEncrypt(record.ToDocument(), passPhrase, "")};
    }

    Path File(std::string_view name) const { return _temp.Path() / name; }

    // Members are built in this order and destroyed in reverse, so the services outlive the file
    // members, and _local exists before _files takes a reference to it.
    std::unique_ptr<Services> _engine = std::make_unique<Services>();
    Mitosa::Testing::TempFolder _temp;
    LocalFileSystem _local;
    FaultyFileSystem _files{_local};
};

TEST_F(StoreTest, FirstLaunchStartsEmptyAndTheFileAppearsWithTheFirstFlushAfterAWrite) {
    auto store = NewStore();
    Record record;
    // New, not Failed: having no catalog is a normal start. Reading must not create the file
    // either.
    EXPECT_EQ(Read(*store, record), ReadResultEnum::New);
    EXPECT_FALSE(std::filesystem::exists(File("data")));

    record.Name = "Капля";
    record.Score = 42;
    record.Unlocked.Add("first");
    ASSERT_EQ(Write(*store, record), WriteResultEnum::Success);
    EXPECT_FALSE(std::filesystem::exists(File("data")));
    Frame();  // 0.1 s
    EXPECT_FALSE(std::filesystem::exists(File("data")));
    Frame(2);  // past 0.2 s: the flush loop's first tick
    ASSERT_TRUE(std::filesystem::exists(File("data")));
    // The temporary file is gone because it was renamed into place.
    EXPECT_FALSE(std::filesystem::exists(File("data_temp")));
    EXPECT_FALSE(store->Catalog()->IsDirty);

    // The next run reads it, and counts itself as a launch.
    auto next = NewStore();
    Record again;
    EXPECT_EQ(Read(*next, again), ReadResultEnum::Success);
    EXPECT_EQ(again.Name.Value(), "Капля");
    EXPECT_EQ(again.Score.Value(), 42);
    EXPECT_EQ(again.Unlocked.Items(), std::vector<std::string>{"first"});
    // Loading an existing file adds one launch, here from 0 to 1. The first store found no file
    // and stays at 0, since each store counts in its own copy of the catalog.
    EXPECT_EQ(next->Catalog()->LaunchesCount, 1);
    EXPECT_EQ(store->Catalog()->LaunchesCount, 0);
}

// Eight writes of one name are started before any is waited for, so they may overlap. The last one
// started must win, whichever finishes last.
TEST_F(StoreTest, TheLastWriteOfARecordWinsAndPlayTimeGrowsInStepsOfFiveSeconds) {
    auto store = NewStore();
    Record record;
    std::vector<Task<WriteResult>> writes;
    for (int score = 1; score <= 8; ++score) {
        record.Score = score;
        writes.push_back(store->WriteStorage("Record", 1, record));
    }
    for (Task<WriteResult>& write : writes) EXPECT_EQ(Finish(write).Result, WriteResultEnum::Success);
    // The same name replaces its entry, so eight writes leave one.
    EXPECT_EQ(store->Catalog()->Storages().size(), 1u);

    // 51 frames make 5.1 s. Adding 0.1 repeatedly is not exact, so the extra frame makes sure that
    // 5 s is passed, while the second step at 10 s is still far off. The flush loop has also
    // ticked by then, which is why ReadBack finds the record.
    Frame(51);  // just over 5 s
    EXPECT_EQ(store->Catalog()->TimePlayed, 5);
    const std::unique_ptr<Record> stored = ReadBack();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Score.Value(), 8);
}

// Passing a key to WriteStorage marks the entry External; without one it is Default, and a key
// given when reading it makes no difference.
TEST_F(StoreTest, AnEntryOfTheDefaultModeIgnoresTheCallersKeyAndAKeyedOneNeedsItsKey) {
    auto store = NewStore();
    Record record;
    record.Score = 7;
    ASSERT_EQ(Write(*store, record, "Plain"), WriteResultEnum::Success);
    Task<WriteResult> keyed = store->WriteStorage("Keyed", 1, record, "caller key");
    ASSERT_EQ(Finish(keyed).Result, WriteResultEnum::Success);
    EXPECT_EQ(store->Catalog()->Find("Keyed")->Encryption, StorageEncryptionModeEnum::External);
    // Writes the file at once, so the next store can read it with no frames stepped.
    store->Flush();

    auto next = NewStore();
    Record plain;
    Task<ReadResult<Record>> read = next->ReadStorage("Plain", plain, "some other key");
    EXPECT_EQ(read.Result().Result, ReadResultEnum::Success);
    Record withKey;
    Task<ReadResult<Record>> readKeyed = next->ReadStorage("Keyed", withKey, "caller key");
    EXPECT_EQ(readKeyed.Result().Result, ReadResultEnum::Success);
    EXPECT_EQ(withKey.Score.Value(), 7);
}

// Each case puts one unreadable entry beside a good one. Only the bad one may fail, the record
// must keep its defaults, and the whole old file must be copied aside before a flush replaces it.
TEST_F(StoreTest, AnEntryThatCannotBeReadGivesDefaultsAndItsFileIsKeptBeforeItIsReplaced) {
    Record stored;
    stored.Name = "account key";
    struct Case {
        const char* Name;
        StorageContainer Container;
        const char* Logged;
    };
    // The three mode cases reuse data that the default pass phrase does open, so the mode alone is
    // what makes the read fail.
    const std::vector<Case> cases = {
        {"another pass phrase", Entry(stored, "another-pass-phrase"), "Unable to"},
        {"unique mode", {1, StorageEncryptionModeEnum::Unique, Entry(stored).Data}, "encryption mode Unique"},
        {"unknown mode", {1, static_cast<StorageEncryptionModeEnum>(9), Entry(stored).Data}, "encryption mode 9"},
        {"external key not given", {1, StorageEncryptionModeEnum::External, Entry(stored).Data}, "key is not provided"},
        {"no data", {1, StorageEncryptionModeEnum::Default, std::nullopt}, "has no data"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Name);
        Mitosa::Testing::ExpectLog(c.Logged);
        ObjectStorageCatalog catalog = ObjectStorageCatalog::Create();
        catalog.Put("Record", c.Container);
        catalog.Put("Other", Entry(stored));
        PutCatalog(catalog);
        // Taken as raw bytes, because the copy must equal the file as it was and not a catalog
        // serialized again.
        const std::string original = Mitosa::Testing::ReadWholeFile(File("data"));

        auto store = NewStore();
        Record record;
        EXPECT_EQ(Read(*store, record), ReadResultEnum::Failed);
        EXPECT_EQ(record.Name.Value(), "");
        Record other;
        EXPECT_EQ(Read(*store, other, "Other"), ReadResultEnum::Success);

        // This write replaces the unreadable entry in memory. The flush after it would lose the
        // old bytes for good if no copy were made.
        ASSERT_EQ(Write(*store, record), WriteResultEnum::Success);
        store->Flush();
        // Earlier cases left their copies: each new one takes the next number.
        const std::string copy = i == 0 ? "data_damaged" : fmt::format("data_damaged_{}", i + 1);
        ASSERT_TRUE(std::filesystem::exists(File(copy)));
        EXPECT_EQ(Mitosa::Testing::ReadWholeFile(File(copy)), original);
        // Exactly one copy per case: with i = 0 the copy is data_damaged and data_damaged_2 must
        // not exist; with i = 1 the copy is data_damaged_2 and data_damaged_3 must not exist.
        EXPECT_FALSE(std::filesystem::exists(File(fmt::format("data_damaged_{}", i + 2))));
        // The untouched entry has to survive the rewrite of the file around it.
        const std::unique_ptr<Record> rewritten = ReadBack("Other");
        ASSERT_TRUE(rewritten);
        EXPECT_EQ(rewritten->Name.Value(), "account key");
    }
}

// Here the whole file is unreadable, so no entry is known to have been lost and the read gives New
// where a single bad entry gives Failed.
TEST_F(StoreTest, ACatalogThatIsNotBsonStartsEmptyAndIsKeptAsideAtTheFirstFlush) {
    Mitosa::Testing::ExpectLog("Unable to deserialize storage Mitosa::Storage::ObjectStorageCatalog");
    _temp.Write("data", "not a catalog");
    auto store = NewStore();
    Record record;
    EXPECT_EQ(Read(*store, record), ReadResultEnum::New);
    // 1, not the 0 of a first launch: a file was there, even though nothing could be read from it.
    EXPECT_EQ(store->Catalog()->LaunchesCount, 1);
    ASSERT_EQ(Write(*store, record), WriteResultEnum::Success);
    Frame(3);
    EXPECT_EQ(Mitosa::Testing::ReadWholeFile(File("data_damaged")), "not a catalog");
    EXPECT_TRUE(ReadBack());
}

// Only data_temp exists, as when the program stops after writing the new catalog in full but
// before renaming it.
TEST_F(StoreTest, ACatalogCutShortBeforeItsRenameIsReadFromTheTemporaryFile) {
    Mitosa::Testing::ExpectLog("read the catalog that was being written");
    Record record;
    record.Score = 3;
    ObjectStorageCatalog catalog = ObjectStorageCatalog::Create();
    catalog.Put("Record", Entry(record));
    PutCatalog(catalog, "data_temp");
    const std::unique_ptr<Record> recovered = ReadBack();
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->Score.Value(), 3);

    // Half a temporary file is an unfinished write: nothing to read.
    _temp.Write("data_temp", "half");
    // Null also shows that the recovery above left no "data" file behind, which would have been
    // read instead.
    EXPECT_FALSE(ReadBack());
}

// Each step of replacing the file fails once. The disk must hold a complete catalog afterwards,
// and the next tick must finish the job without a new write.
TEST_F(StoreTest, AFailureAtAnyStepOfAFlushKeepsTheOldOrTheNewCatalogAndTheFlushIsTriedAgain) {
    for (const FileStep step :
         {FileStep::Open, FileStep::Write, FileStep::Sync, FileStep::Close, FileStep::Rename, FileStep::SyncFolder}) {
        SCOPED_TRACE(EnumName(step));
        Mitosa::Testing::ExpectLog("Unable to write storage to file");
        // The folder is shared by the cases, so the previous catalog is removed to start each from
        // a first launch.
        std::filesystem::remove(File("data"));
        auto store = NewStore();
        Record record;
        record.Score = 1;
        ASSERT_EQ(Write(*store, record), WriteResultEnum::Success);
        // Puts score 1 on disk before the fault is armed, so that there is an old catalog to keep.
        store->Flush();

        record.Score = 2;
        ASSERT_EQ(Write(*store, record), WriteResultEnum::Success);
        _files.FailStep(step);  // a failed write leaves half its bytes, as a full disk does
        Frame(3);
        std::unique_ptr<Record> onDisk = ReadBack();
        ASSERT_TRUE(onDisk);
        // A failure before the rename leaves score 1 in place; one after it can already show score
        // 2.
        EXPECT_TRUE(onDisk->Score.Value() == 1 || onDisk->Score.Value() == 2) << onDisk->Score.Value();
        // The flag has to stay set after a failure, even if the new catalog is in place, as it is
        // what brings on another try.
        EXPECT_TRUE(store->Catalog()->IsDirty);

        Frame(3);  // the next tick of the flush loop
        EXPECT_FALSE(store->Catalog()->IsDirty);
        onDisk = ReadBack();
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(onDisk->Score.Value(), 2);
        EXPECT_FALSE(std::filesystem::exists(File("data_temp")));
    }
}

// Repeated failures give one error message, and a success arms the message again.
TEST_F(StoreTest, AFolderThatStaysUnwritableIsReportedOnceUntilAFlushGoesThroughAgain) {
    Mitosa::Testing::ExpectLog("Unable to write storage to file");
    auto store = NewStore();
    Record record;
    _files.FailAlways(FileStep::Open);  // a full or read-only folder
    for (int score = 1; score <= 4; ++score) {
        record.Score = score;
        ASSERT_EQ(Write(*store, record), WriteResultEnum::Success);
        Frame(3);
        EXPECT_TRUE(store->Catalog()->IsDirty);
    }
    // Four rounds of 0.3 s leave room for more than four ticks, so this is a lower bound. It
    // proves that the store kept trying while it logged just once.
    EXPECT_GE(_files.Calls(FileStep::Open), 4);
    EXPECT_EQ(Mitosa::Testing::CountLogged("Unable to write storage to file"), 1);

    _files.FailAlways(FileStep::Open, false);  // room again: the next tick writes, and says so
    Frame(3);
    EXPECT_FALSE(store->Catalog()->IsDirty);
    EXPECT_EQ(Mitosa::Testing::CountLogged("is written to"), 1);
    const std::unique_ptr<Record> onDisk = ReadBack();
    ASSERT_TRUE(onDisk);
    // Scores 1 to 3 never reached the disk; the first flush that works writes the latest state.
    EXPECT_EQ(onDisk->Score.Value(), 4);

    record.Score = 5;
    ASSERT_EQ(Write(*store, record), WriteResultEnum::Success);
    _files.FailStep(FileStep::Open);
    Frame(3);
    // The count runs over the whole test: one message for the long failure and one for this new
    // failure after a success.
    EXPECT_EQ(Mitosa::Testing::CountLogged("Unable to write storage to file"), 2);
}

// Checks the file format against bytes that this code did not write; a change made to both the
// reader and the writer would pass the other tests but not this one.
TEST_F(StoreTest, TheVectorCatalogReadsWithTheStoresPassPhrase) {
    _temp.Write("data",
                std::string(Mitosa::Testing::ReadWholeFile(Mitosa::Testing::TestFile("storage/vectors/catalog.bin"))));
    auto store = NewStore();
    // Must be set before the first read, which needs the key to open the entry.
    store->DefaultPersistentEncryptionKey = Testing::kVectorPassPhrase;
    Record achievements;
    EXPECT_EQ(Read(*store, achievements, "Achievements"), ReadResultEnum::Success);
    EXPECT_EQ(achievements.Unlocked.Items(), (std::vector<std::string>{"first", "second"}));
    Record settings;
    EXPECT_EQ(Read(*store, settings, "Settings"), ReadResultEnum::Success);
    EXPECT_EQ(settings.Name.Value(), "Капля 7");
    // The count includes this run, since loading a file adds one.
    EXPECT_EQ(store->Catalog()->LaunchesCount, 13);
}

TEST(StorePassPhraseTest, TheEnvironmentOverridesTheBuildsDefault) {
    // setenv and unsetenv need a null-terminated string, which a string view does not promise.
    const std::string variable(kStorePassPhraseVariable);
    ASSERT_EQ(DefaultStorePassPhrase().size(), 19u);
    ::unsetenv(variable.c_str());
    EXPECT_EQ(StorePassPhrase(), DefaultStorePassPhrase());
    ::setenv(variable.c_str(), "", 1);
    // A variable that is set but empty counts as not set.
    EXPECT_EQ(StorePassPhrase(), DefaultStorePassPhrase());
    ::setenv(variable.c_str(), "deployment phrase", 1);
    // The variable belongs to the whole process, so it is removed again afterwards, or later tests
    // would see this phrase.
    EXPECT_EQ(StorePassPhrase(), "deployment phrase");
    ::unsetenv(variable.c_str());
}

}  // namespace
}  // namespace Mitosa::Storage
