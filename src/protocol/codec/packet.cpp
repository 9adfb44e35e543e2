/*
 * Gives packets a default text built from their run-time class, and a payload reader that consumes
 * nothing.
 */
#include "protocol/codec/packet.h"

#include <boost/core/demangle.hpp>

#include <typeinfo>

namespace Mitosa::Net {

std::string Packet::ToString() const {
    return " Type " + boost::core::demangle(typeid(*this).name());
}

void Packet::ReadImpl(PacketReader& /*reader*/) {}

}  // namespace Mitosa::Net
