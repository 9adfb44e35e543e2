// The record classes that storage assets may name.
#pragma once

namespace Mitosa::Storage {

/// Lets the engine's settings assets make the four records. Safe to call again.
void RegisterStorageTypes();

}  // namespace Mitosa::Storage
