/*
 * Keeps the table from packet type to processor factory as an engine service, which `Register`
 * fills and `RegisteredProcessorsTypes` exposes read-only.
 */
#include "net/dispatch/base_packet_processor.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/services.h"

namespace Mitosa::Net {
namespace {

// Being local to this file, the type can't be named elsewhere, so changes to the table go through
// `Register`.
struct ProcessorRegistry {
    BasePacketProcessor::Registry Processors;
};

}  // namespace

const BasePacketProcessor::Registry& BasePacketProcessor::RegisteredProcessorsTypes() {
    return Services::Get<ProcessorRegistry>().Processors;
}

void BasePacketProcessor::Register(std::type_index packet, ProcessorRegistration registration) {
    auto& processors = Services::Get<ProcessorRegistry>().Processors;
    // Checked explicitly because `emplace` alone would keep the first entry without a word.
    if (processors.contains(packet)) {
        Log::Error("BaseProcessor for packet type '{}' is already registered!", registration.PacketName);
        return;
    }
    processors.emplace(packet, registration);
}

INetworkManager& BasePacketProcessor::Network() {
    if (INetworkManager* network = Services::Find<INetworkManager>()) return *network;
    throw std::runtime_error("No network manager is provided");
}

}  // namespace Mitosa::Net
