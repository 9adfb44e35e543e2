// Stand-ins for the nodes that fetch the server list and connect, until they are built: the game states switch
// them by these names, and they do nothing.
// Each defines a member out of line, so that linking a real class beside its stand-in fails loudly.
#pragma once

#include "core/nodes/node.h"

namespace Mitosa::Net {

class ServerListNode final : public Core::Node {
protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(ServerListNode, (Core::Node), (), (), ())
};

class ServerConnectorNode final : public Core::Node {
protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(ServerConnectorNode, (Core::Node), (), (), ())
};

}  // namespace Mitosa::Net
