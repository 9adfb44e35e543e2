#include "engine/physics/contact_book.h"

#include <cstddef>
#include <limits>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_handler.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

bool IsBeingDestroyed(const Component& component) {
    if (component.IsDestroying()) return true;
    for (const SceneObject* at = &component.Owner(); at; at = at->Parent()) {
        if (at->IsDestroying()) return true;
    }
    return false;
}

std::uint64_t ContactBook::KeyOf(const Collider& a, const Collider& b) {
    const std::uint64_t first = a.Id();
    const std::uint64_t second = b.Id();
    return first < second ? (first << 32) | second : (second << 32) | first;
}

ContactBook::Pair& ContactBook::Find(std::uint64_t key, bool& made) {
    const auto at = _pairs.find(key);
    made = at == _pairs.end();
    if (!made) return at->second;
    if (_spareEntries.empty()) return _pairs.try_emplace(key).first->second;
    auto entry = std::move(_spareEntries.back());
    _spareEntries.pop_back();
    entry.key() = key;
    return _pairs.insert(std::move(entry)).position->second;
}

void ContactBook::Erase(std::map<std::uint64_t, Pair>::iterator at) {
    auto entry = _pairs.extract(at);
    // Let go of the colliders at once.
    entry.mapped() = Pair{};
    _spareEntries.push_back(std::move(entry));
}

void ContactBook::Began(Collider& a, Collider& b, bool trigger, Vector2 point, Vector2 normal) {
    const std::uint64_t key = KeyOf(a, b);
    bool made = false;
    Pair& pair = Find(key, made);
    if (made) {
        const bool aFirst = a.Id() < b.Id();
        pair.A = aFirst ? &a : &b;
        pair.B = aFirst ? &b : &a;
        pair.Trigger = trigger;
    }
    pair.Touching = true;
    pair.Point = point;
    pair.Normal = pair.A.Get() == &a ? normal : -normal;
    _queue.push_back({key, true});
}

void ContactBook::Touched(Collider& a, Collider& b, Vector2 point, Vector2 normal) {
    const auto at = _pairs.find(KeyOf(a, b));
    if (at == _pairs.end()) return;
    at->second.Point = point;
    at->second.Normal = at->second.A.Get() == &a ? normal : -normal;
}

void ContactBook::Ended(Collider& a, Collider& b) {
    const std::uint64_t key = KeyOf(a, b);
    const auto at = _pairs.find(key);
    if (at == _pairs.end()) return;
    at->second.Touching = false;
    _queue.push_back({key, false});
}

ContactBook::Pair* ContactBook::Deliverable(std::uint64_t key) {
    const auto at = _pairs.find(key);
    if (at == _pairs.end()) return nullptr;
    Pair& pair = at->second;
    Collider* a = pair.A.Get();
    Collider* b = pair.B.Get();
    if (!a || !b || IsBeingDestroyed(*a) || IsBeingDestroyed(*b)) return nullptr;
    return &pair;
}

namespace {

struct HandlerPart {
    static constexpr std::ptrdiff_t kNotAHandler = std::numeric_limits<std::ptrdiff_t>::min();
    std::ptrdiff_t Offset = kNotAHandler;
    bool HearsStays = false;
};

/// Where a class keeps its handler part, and whether it hears stays, asked of it once, as the distance from the
/// component: a cast per component per contact per step adds up, and most of a cell's components (its body,
/// collider, renderers) are not handlers at all. The description of a class is shared by every engine, and the
/// layout of a class is fixed, so the answers are kept for good.
const HandlerPart& HandlerPartOf(Component& component) {
    thread_local std::unordered_map<const ComponentType*, HandlerPart> parts;
    const auto [known, added] = parts.try_emplace(&component.Type());
    if (added) {
        if (auto* handler = dynamic_cast<IContactHandler*>(&component)) {
            known->second.Offset = reinterpret_cast<std::byte*>(handler) - reinterpret_cast<std::byte*>(&component);
            known->second.HearsStays = handler->HearsStays();
        }
    }
    return known->second;
}

/// The component as a contact handler, or null.
IContactHandler* HandlerOf(Component& component) {
    const HandlerPart& part = HandlerPartOf(component);
    if (part.Offset == HandlerPart::kNotAHandler) return nullptr;
    return reinterpret_cast<IContactHandler*>(reinterpret_cast<std::byte*>(&component) + part.Offset);
}

/// Whether any component on the collider's object, enabled or not, wants the stays.
bool ObjectHearsStays(const Collider* collider) {
    if (!collider) return false;
    const SceneObject& owner = collider->Owner();
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i) {
        if (HandlerPartOf(owner.ComponentAt(i)).HearsStays) return true;
    }
    return false;
}

}  // namespace

template <class StillNews>
void ContactBook::TellSide(Collider& self, Collider& other, const Pair& pair, Phase phase, StillNews stillNews) {
    const bool selfIsA = pair.A.Get() == &self;
    const Collision collision{&self, &other, pair.Point, selfIsA ? pair.Normal : -pair.Normal};
    const bool trigger = pair.Trigger;
    SceneObject& owner = self.Owner();
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i) {
        Component& component = owner.ComponentAt(i);
        if (!component.IsActiveAndEnabled() || component.IsDestroying()) continue;
        IContactHandler* handler = HandlerOf(component);
        if (!handler) continue;
        // A handler may have ended the contact or destroyed either side: what is left to tell is stale. Asked
        // before each handler only, since it costs a look-up and a walk up both objects' parents.
        if (!stillNews()) return;
        CallGuarded([&] {
            switch (phase) {
                case Phase::Enter:
                    trigger ? handler->OnTriggerEnter(other) : handler->OnCollisionEnter(collision);
                    break;
                case Phase::Stay:
                    trigger ? handler->OnTriggerStay(other) : handler->OnCollisionStay(collision);
                    break;
                case Phase::Exit:
                    trigger ? handler->OnTriggerExit(other) : handler->OnCollisionExit(collision);
                    break;
            }
        });
    }
}

void ContactBook::Tell(std::uint64_t key, Phase phase) {
    Pair* pair = Deliverable(key);
    if (!pair) return;
    // A copy: the handlers may end the pair, which frees its entry.
    const Pair seen = *pair;
    if (phase == Phase::Exit) {
        // Marked over first, so that a handler taking a collider out meanwhile owes no second exit.
        pair->Entered = pair->ToldA = pair->ToldB = false;
    }
    const auto stillNews = [this, key, phase, &seen] {
        if (phase == Phase::Exit) {
            return seen.A && seen.B && !IsBeingDestroyed(*seen.A) && !IsBeingDestroyed(*seen.B);
        }
        const Pair* now = Deliverable(key);
        return now && now->Entered && (phase == Phase::Enter || now->Touching);
    };
    if (phase == Phase::Enter) pair->ToldA = true;
    if (phase == Phase::Enter || seen.ToldA) TellSide(*seen.A, *seen.B, seen, phase, stillNews);
    if (!stillNews()) return;
    if (phase == Phase::Enter) Deliverable(key)->ToldB = true;
    if (phase == Phase::Enter || seen.ToldB) TellSide(*seen.B, *seen.A, seen, phase, stillNews);
}

void ContactBook::Forget(std::uint64_t key) {
    const auto at = _pairs.find(key);
    if (at != _pairs.end() && !at->second.Touching && !at->second.Entered) Erase(at);
}

void ContactBook::Deliver() {
    const std::uint64_t delivery = ++_delivery;
    // By index: handlers that take colliders out of the world make the simulation report more ends.
    for (std::size_t i = 0; i < _queue.size(); ++i) {
        const Queued item = _queue[i];
        Pair* pair = Deliverable(item.Key);
        if (!pair) continue;
        if (item.Began) {
            if (pair->Entered) continue;
            pair->Entered = true;
            pair->EnteredInDelivery = delivery;
            Tell(item.Key, Phase::Enter);
        } else {
            if (pair->Touching || !pair->Entered) {
                Forget(item.Key);
                continue;
            }
            Tell(item.Key, Phase::Exit);
            Forget(item.Key);
        }
    }
    _queue.clear();

    _stays.clear();
    for (const auto& [key, pair] : _pairs) {
        if (pair.Touching && pair.Entered && pair.EnteredInDelivery != delivery) _stays.push_back(key);
    }
    // Tell finds each pair again and checks that it is still deliverable, touching and entered. A pair that no
    // handler on either object listens to for stays is passed over, asked as each is told, since the handlers of
    // earlier stays may add components.
    for (const std::uint64_t key : _stays) {
        const auto at = _pairs.find(key);
        if (at == _pairs.end() || !(ObjectHearsStays(at->second.A.Get()) || ObjectHearsStays(at->second.B.Get()))) {
            continue;
        }
        Tell(key, Phase::Stay);
    }
}

void ContactBook::EndAll(Collider& collider) {
    const std::uint32_t id = collider.Id();
    std::vector<std::uint64_t> keys;
    for (const auto& [key, pair] : _pairs) {
        if (static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id) {
            keys.push_back(key);
        }
    }
    for (const std::uint64_t key : keys) {
        const auto at = _pairs.find(key);
        if (at == _pairs.end()) continue;
        const Pair seen = at->second;
        Erase(at);
        if (!seen.Entered || !seen.A || !seen.B) continue;
        // A side being destroyed hears nothing more; the other side still learns that the contact is over.
        for (const bool first : {true, false}) {
            Collider* self = first ? seen.A.Get() : seen.B.Get();
            Collider* other = first ? seen.B.Get() : seen.A.Get();
            if (!self || !other) break;
            if (!(first ? seen.ToldA : seen.ToldB)) continue;
            const auto stillNews = [&seen, first] {
                const Handle<Collider>& side = first ? seen.A : seen.B;
                return side && !IsBeingDestroyed(*side);
            };
            if (stillNews()) TellSide(*self, *other, seen, Phase::Exit, stillNews);
        }
    }
}

void ContactBook::Clear() {
    _pairs.clear();
    _queue.clear();
    _stays.clear();
}

}  // namespace Mitosa
