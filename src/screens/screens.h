// The game's screens, made known to the screen manager.
#pragma once

namespace Mitosa::UI {

/// Registers every built screen with this engine's `UIScreenTypes`, in the order they are made; once per engine,
/// before the tree is built.
void RegisterScreens();
/// Registers the packet processors that answer through a screen (a friend request through its popup); once per
/// engine, beside the network layer's own processors.
void RegisterScreenPacketProcessors();

}  // namespace Mitosa::UI
