/*
 * Checks that a file is replaced as a whole or not at all, by making single steps of the write
 * fail. The calls go through a faulty file system that wraps the real one, so the tests can count
 * steps, break one and then look at the folder on disk.
 */
#include "engine/io/atomic_write.h"

#include <gtest/gtest.h>

#include "engine/io/faulty_file_system.h"
#include "engine/io/local_file_system.h"
#include "support/files.h"

namespace Mitosa {
namespace {

// Members are initialised in this order, and later ones use earlier ones: `_files` wraps `_local`,
// and `_path` lies in `_folder`.
class AtomicWrite : public testing::Test {
protected:
    Testing::TempFolder _folder;
    LocalFileSystem _local;
    FaultyFileSystem _files{_local};
    Path _path = _folder.Path() / "save.bin";
};

TEST_F(AtomicWrite, ReplacesTheFileAndLeavesNoTemporaryFile) {
    _folder.Write("save.bin", "old");
    ASSERT_TRUE(WriteFileAtomically(_files, _path, "new bytes"));
    EXPECT_EQ(Testing::ReadWholeFile(_path), "new bytes");
    EXPECT_EQ(_files.List(_folder.Path()).Value, std::vector<std::string>{"save.bin"});
    // Both syncs are needed: the first puts the bytes on disk before the rename, the second makes
    // the rename itself last through a power cut.
    EXPECT_EQ(_files.Calls(FileStep::Sync), 1);
    EXPECT_EQ(_files.Calls(FileStep::SyncFolder), 1);
}

TEST_F(AtomicWrite, AFailureAtAnyStepBeforeTheRenameKeepsTheOldFile) {
    for (const FileStep step : {FileStep::Open, FileStep::Write, FileStep::Sync, FileStep::Close, FileStep::Rename}) {
        _folder.Write("save.bin", "old");
        // A failure strikes once and is then spent. Otherwise the failed Open of the first pass
        // would also stop the second, and the error would name the wrong step.
        _files.FailStep(step);
        const IoStatus status = WriteFileAtomically(_files, _path, "new bytes that are longer");
        EXPECT_FALSE(status) << EnumName(step);
        EXPECT_NE(status.Error.find(EnumName(step)), std::string::npos) << status.Error;
        EXPECT_EQ(Testing::ReadWholeFile(_path), "old") << EnumName(step);
        EXPECT_EQ(_files.List(_folder.Path()).Value, std::vector<std::string>{"save.bin"}) << EnumName(step);
    }
}

// The folder is synced after the rename, when the old file is already gone. A failed status
// therefore does not prove that the old bytes are still there.
TEST_F(AtomicWrite, AFailedFolderSyncIsReportedThoughTheNewBytesAreInPlace) {
    _files.FailStep(FileStep::SyncFolder);
    const IoStatus status = WriteFileAtomically(_files, _path, "new");
    EXPECT_FALSE(status);
    EXPECT_EQ(Testing::ReadWholeFile(_path), "new");
}

TEST_F(AtomicWrite, UsesTheTemporaryFileItIsGiven) {
    _folder.Write("data", "old");
    _files.FailStep(FileStep::Rename);
    (void)WriteFileAtomically(_files, _folder.Path() / "data", "new", _folder.Path() / "data_temp");
    EXPECT_EQ(_files.Calls(FileStep::Open), 1);
    EXPECT_FALSE(_files.Exists(_folder.Path() / "data_temp"));
    ASSERT_TRUE(WriteFileAtomically(_files, _folder.Path() / "data", "new", _folder.Path() / "data_temp"));
    EXPECT_EQ(Testing::ReadWholeFile(_folder.Path() / "data"), "new");
}

TEST(LocalFileSystem, ReportsFailuresWithThePath) {
    Testing::TempFolder folder;
    LocalFileSystem files;
    const Path missing = folder.Path() / "missing" / "file";
    const auto read = files.ReadFile(missing);
    EXPECT_FALSE(read);
    EXPECT_NE(read.Error.find(missing.string()), std::string::npos) << read.Error;
    EXPECT_FALSE(files.WriteFile(missing, "x"));
    EXPECT_FALSE(files.Rename(missing, folder.Path() / "other"));
    // Removing what is not there counts as success, unlike reading, writing or renaming it.
    EXPECT_TRUE(files.Remove(missing));
    ASSERT_TRUE(files.MakeFolder(folder.Path() / "missing"));
    ASSERT_TRUE(files.WriteFile(missing, "x"));
    EXPECT_EQ(files.ReadFile(missing).Value, "x");
}

}  // namespace
}  // namespace Mitosa
