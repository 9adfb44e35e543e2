/*
 * Both nodes leave their construction hook empty, adding no children and no facade.
 */
#include "app/standins/net_standins.h"

namespace Mitosa::Net {

void ServerListNode::OnConstruct() {}

void ServerConnectorNode::OnConstruct() {}

}  // namespace Mitosa::Net
