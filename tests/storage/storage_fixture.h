// An application with only the local storage under its root, on the virtual clock, over a file system that can be
// made to fail, in a data folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/io/data_folder.h"
#include "engine/io/faulty_file_system.h"
#include "engine/io/local_file_system.h"
#include "engine/io/preferences.h"
#include "engine/scene/engine.h"
#include "storage/achievements_storage.h"
#include "storage/app_update_storage.h"
#include "storage/game_controls_storage.h"
#include "storage/local_storage.h"
#include "storage/persistent_encrypted_object_storage.h"
#include "storage/settings_storage.h"
#include "storage/system_info.h"
#include "support/files.h"

namespace Mitosa::Storage::Testing {

class StorageRoot final : public Core::RootUpdaterNode {
public:
    explicit StorageRoot(std::unique_ptr<LocalStorage> storage) : _pending(std::move(storage)) {}

    LocalStorage* Storage = nullptr;

protected:
    void OnConstruct() override {
        Storage = _pending.get();
        AddNode(std::move(_pending));
    }

private:
    std::unique_ptr<LocalStorage> _pending;
    REFLECT_INJECTABLE(StorageRoot, (Core::RootUpdaterNode), (), (), ())
};

class StorageFixture : public testing::Test {
protected:
    static constexpr double kFrame = 0.1;
    static constexpr std::string_view kPassPhrase = "fixture-passphrase1";

    StorageFixture() { StartEngine(); }

    ~StorageFixture() override {
        _root.reset();
        _engine.reset();
    }

    /// A new run of the program in the same folder, on a Ukrainian system.
    void Restart() {
        _root.reset();
        _engine.reset();
        StartEngine();
    }

    void StartEngine() {
        _engine = std::make_unique<Engine>(EngineOptions{.VirtualClock = true});
        SystemInfo& system = Services::Provide(std::make_unique<SystemInfo>());
        system.Language = "uk";
        system.DeviceUniqueIdentifier.clear();
        Services::Provide(std::make_unique<Preferences>(_files, _folder));
    }

    /// Starts the application: builds the tree and reads every record.
    LocalStorage& Launch(std::string_view passPhrase = kPassPhrase) {
        auto store = std::make_unique<PersistentEncryptedObjectStorage>(_files, _temp.Path());
        store->DefaultPersistentEncryptionKey = passPhrase;
        _store = store.get();
        _root = Core::MakeNode<StorageRoot>(std::make_unique<LocalStorage>(std::move(store)));
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        EXPECT_TRUE(start.IsCompleted());
        if (start.IsCompleted()) start.Result();
        return *_root->Storage;
    }

    /// Frames of 0.1 s; after each, the pool's writes are waited for, so that the next frame hands back their results.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _engine->Step(kFrame);
            EXPECT_TRUE(_store->WaitForWrites(std::chrono::seconds(20)));
        }
    }

    template <class T>
    T& Record() {
        return _root->Storage->Get<T>();
    }

    /// The record as the catalog file holds it now, read by a store of its own; null when the file does not.
    template <class T>
    std::unique_ptr<T> OnDisk(std::string_view passPhrase = kPassPhrase) {
        PersistentEncryptedObjectStorage store(_local, _temp.Path());
        store.DefaultPersistentEncryptionKey = passPhrase;
        auto record = std::make_unique<T>();
        const std::string name = Record<T>().StorageName;
        Task<ReadResult<T>> read = store.ReadStorage(name, *record);
        if (read.Result().Result != ReadResultEnum::Success) return nullptr;
        return record;
    }

    Path File(std::string_view name) const { return _temp.Path() / name; }

    Mitosa::Testing::TempFolder _temp;
    LocalFileSystem _local;
    FaultyFileSystem _files{_local};
    DataFolder _folder{_temp.Path(), _files};
    std::unique_ptr<Engine> _engine;
    PersistentEncryptedObjectStorage* _store = nullptr;
    Core::NodeOwner<StorageRoot> _root;
};

}  // namespace Mitosa::Storage::Testing
