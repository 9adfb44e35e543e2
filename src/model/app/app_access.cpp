#include "model/app/app_access.h"

#include "engine/base/services.h"

namespace Mitosa::Model {
namespace {

struct PublishedModels {
    Model::NetworkModel* Network = nullptr;
    Model::RoomModel* Room = nullptr;
};

}  // namespace

Model::NetworkModel* AppAccess::Network() {
    const PublishedModels* models = Services::Find<PublishedModels>();
    return models ? models->Network : nullptr;
}

Model::RoomModel* AppAccess::Room() {
    const PublishedModels* models = Services::Find<PublishedModels>();
    return models ? models->Room : nullptr;
}

void AppAccess::Publish(Model::NetworkModel& network, Model::RoomModel& room) {
    PublishedModels& models = Services::Get<PublishedModels>();
    models.Network = &network;
    models.Room = &room;
}

void AppAccess::Withdraw() {
    if (PublishedModels* models = Services::Find<PublishedModels>()) *models = PublishedModels{};
}

}  // namespace Mitosa::Model
