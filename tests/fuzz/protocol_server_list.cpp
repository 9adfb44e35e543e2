// Feeds arbitrary text to the server-list reader and post-processes whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "protocol/server_list/server_list_config.h"

// Runs one input through ReadServerList and, when that yields a config, through PostProcess and
// then the queries of its clusters, rooms and chat entry. The results are discarded because the
// run only looks for crashes, so an input that is refused simply returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Mitosa::Log::SetSink([](Mitosa::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    auto result = Mitosa::Net::ReadServerList(std::string_view(reinterpret_cast<const char*>(data), size));
    auto* list = std::get_if<Mitosa::Net::ServerListConfig>(&result);
    if (!list) return 0;
    list->PostProcess();
    (void)list->ToString();
    // The fixed seed gives GetServer the same draws on each run, so an input that fails can be
    // replayed.
    Mitosa::Random random(1);
    for (const auto& [key, cluster] : list->Clusters) {
        (void)cluster.GetRooms();
        (void)cluster.GetServer(0, random);
        (void)cluster.ToString();
        for (const auto& [id, server] : cluster.servers) {
            for (const auto& room : server.rooms) (void)room.GetHashCode();
        }
    }
    if (list->Chat) (void)list->Chat->Rooms();
    return 0;
}
