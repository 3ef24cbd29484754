/*
 * Delivers one physics event to both sides: first to a's object and the object of its body, then
 * to b's. deliver picks the callback, sendSide the receiving objects, and sendTo walks the
 * components of one of them. A callback may change or destroy the objects, so the checks run again
 * before each call.
 */
#include "platform/physics/EventDispatcher.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collision.hpp"

namespace kv {

namespace {

bool standing(const Ref<GameObject>& r) { return r && !r->destroyed(); }

// Index loop with every check repeated per call: a callback may add components, deactivate the
// receiver or destroy either object outright.
template <class Call>
void sendTo(const Ref<GameObject>& target, const Ref<GameObject>& self, const Ref<GameObject>& other, Call&& call) {
    for (size_t i = 0;; ++i) {
        if (!standing(target) || !standing(self) || !standing(other)) return;
        GameObject& t = *target;
        // The size is read anew on each pass, so components a callback appends are called too.
        if (!t.activeInHierarchy() || i >= t.components().size()) return;
        Component& c = *t.components()[i];
        if (c.enabled) call(c);
    }
}

template <class Call>
void sendSide(const Ref<GameObject>& self, const Ref<GameObject>& bodyObject, const Ref<GameObject>& other,
              Call&& call) {
    sendTo(self, self, other, call);
    // When the body sits on the collider's own object, a second pass would call its components
    // twice.
    if (bodyObject && bodyObject.get() != self.get()) sendTo(bodyObject, self, other, call);
}

}  // namespace

void EventDispatcher::deliver(const PhysicsEvent& e) {
    using K = PhysicsEvent::Kind;
    Collider* a = e.a;
    Collider* b = e.b;
    switch (e.kind) {
        case K::TriggerEnter:
            sendSide(e.aObject, e.aBodyObject, e.bObject, [b](Component& c) { c.onTriggerEnter(*b); });
            sendSide(e.bObject, e.bBodyObject, e.aObject, [a](Component& c) { c.onTriggerEnter(*a); });
            break;
        case K::TriggerExit:
            sendSide(e.aObject, e.aBodyObject, e.bObject, [b](Component& c) { c.onTriggerExit(*b); });
            sendSide(e.bObject, e.bBodyObject, e.aObject, [a](Component& c) { c.onTriggerExit(*a); });
            break;
        case K::CollisionEnter: {
            if (!standing(e.aObject) || !standing(e.bObject)) return;
            Collision toA{e.bObject.get(), b, e.point, e.normal, e.relativeVelocity};
            // Built before side a hears of the hit; if a callback there destroys either object,
            // sendTo returns before toB is used.
            Collision toB{e.aObject.get(), a, e.point, -e.normal, -e.relativeVelocity};
            sendSide(e.aObject, e.aBodyObject, e.bObject, [&toA](Component& c) { c.onCollisionEnter(toA); });
            sendSide(e.bObject, e.bBodyObject, e.aObject, [&toB](Component& c) { c.onCollisionEnter(toB); });
            break;
        }
    }
}

}  // namespace kv
