// The one table of the packet kinds the client processes and their processors.
#pragma once

namespace Mitosa::Net {

/// Registers every processor of this build for its packet kind in the running engine. The application calls it
/// once at start-up, before the node tree is activated; the network node makes its processors from the table.
void RegisterPacketProcessors();

}  // namespace Mitosa::Net
