/*
 * Gives each object its own life block and empties it on destruction.
 */
#include "engine/scene/object.h"

namespace Mitosa {

Object::Object() : _life(std::make_shared<LifeBlock>(LifeBlock{this})) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    _life->Target = nullptr;
}

}  // namespace Mitosa
