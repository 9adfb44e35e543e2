/*
 * Lets handles copied during a clone follow their targets into it. Handle constructors and
 * assignments report to the thread's current context, `Map` records each original's copy under its
 * life block, and `Redirect` rewrites the noted handles whose life block has an entry. Copies must
 * therefore be mapped before `Redirect` runs. Contexts nest by remembering the one that was
 * current before them.
 */
#include "engine/scene/clone_context.h"

namespace Mitosa {
namespace {
thread_local CloneContext* current = nullptr;
}

HandleBase::HandleBase(const HandleBase& other) : _life(other._life), _pointer(other._pointer), _cast(other._cast) {
    Enlist();
}

HandleBase::HandleBase(HandleBase&& other) noexcept
    : _life(std::move(other._life)), _pointer(other._pointer), _cast(other._cast) {
    Enlist();
}

HandleBase& HandleBase::operator=(const HandleBase& other) {
    _life = other._life;
    _pointer = other._pointer;
    _cast = other._cast;
    Enlist();
    return *this;
}

HandleBase& HandleBase::operator=(HandleBase&& other) noexcept {
    _life = std::move(other._life);
    _pointer = other._pointer;
    _cast = other._cast;
    Enlist();
    return *this;
}

HandleBase::~HandleBase() {
    // A handle that dies while the clone is being made must leave the set, or `Redirect` would
    // write through a dangling pointer.
    if (current) current->Forget(*this);
}

void HandleBase::Enlist() {
    if (current && _life) current->Enlist(*this);
}

CloneContext::CloneContext() : _outer(current) {
    current = this;
}

CloneContext::~CloneContext() {
    if (current == this) current = _outer;
}

CloneContext* CloneContext::Current() {
    return current;
}

void CloneContext::Map(const Object& original, Object& copy) {
    _copies[original.Life().get()] = &copy;
}

void CloneContext::Redirect() {
    current = _outer;
    for (HandleBase* handle : _handles) {
        const auto found = _copies.find(handle->_life.get());
        if (found == _copies.end()) continue;
        handle->_life = found->second->Life();
        handle->_pointer = handle->_cast(found->second);
    }
    _handles.clear();
}

}  // namespace Mitosa
