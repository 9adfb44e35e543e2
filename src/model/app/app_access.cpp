/*
 * Keeps raw pointers to the shared models in one service record, which Publish fills, Withdraw
 * blanks and the accessors read.
 */
#include "model/app/app_access.h"

#include "engine/base/services.h"
#include "storage/local_storage.h"
#include "storage/settings_storage.h"

namespace Mitosa::Model {
namespace {

struct PublishedModels {
    Model::NetworkModel* Network = nullptr;
    Model::RoomModel* Room = nullptr;
    Storage::ILocalStorage* Storage = nullptr;
};

}  // namespace

Model::NetworkModel* AppAccess::Network() {
    // Find may come back null, so a call before the first Publish yields null.
    const PublishedModels* models = Services::Find<PublishedModels>();
    return models ? models->Network : nullptr;
}

Model::RoomModel* AppAccess::Room() {
    const PublishedModels* models = Services::Find<PublishedModels>();
    return models ? models->Room : nullptr;
}

Storage::SettingsStorage* AppAccess::Prefs() {
    const PublishedModels* models = Services::Find<PublishedModels>();
    // Storage is optional in Publish and needs its own check: this can be null while Network and
    // Room are not.
    return models && models->Storage ? &models->Storage->Get<Storage::SettingsStorage>() : nullptr;
}

// Takes no ownership, so the models must stay alive until Withdraw.
void AppAccess::Publish(Model::NetworkModel& network, Model::RoomModel& room, Storage::ILocalStorage* storage) {
    PublishedModels& models = Services::Get<PublishedModels>();
    models.Network = &network;
    models.Room = &room;
    models.Storage = storage;
}

void AppAccess::Withdraw() {
    // Blanks the record in place, and a later Publish can fill it again.
    if (PublishedModels* models = Services::Find<PublishedModels>()) *models = PublishedModels{};
}

}  // namespace Mitosa::Model
