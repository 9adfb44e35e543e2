// The typed properties that only the screens declare.
#pragma once

#include <memory>

#include "binding/property.h"
#include "engine/canvas/dropdown.h"
#include "engine/scene/handle.h"
#include "protocol/ids/room_id.h"
#include "protocol/ids/room_type.h"

namespace Mitosa {
class Camera;
}

namespace Mitosa::UI {

/// Without a room: the all-zero one (no cluster, server 0, room 0, free-for-all).
class RoomIdProperty : public Binding::Base::Property<Net::RoomId> {
public:
    static constexpr Net::RoomId kZero{Net::ServerId(Net::ClusterEnum::None, 0), 0, Net::RoomType::FFA};
    explicit RoomIdProperty(Net::RoomId start = kZero) : Property(start) {}
};

class RoomTypeProperty : public Binding::Base::Property<Net::RoomType> {
public:
    explicit RoomTypeProperty(Net::RoomType start = Net::RoomType::FFA) : Property(start) {}
};

class CameraProperty : public Binding::Base::Property<Handle<Camera>> {};

/// An option of a text dropdown, shared as it is.
class DropdownOptionProperty : public Binding::Base::Property<std::shared_ptr<const DropdownOption>> {};

}  // namespace Mitosa::UI
