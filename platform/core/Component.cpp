/*
 * Hands a component's timers and routines to its object's engine, which keeps them all, so object_
 * must be set before these calls.
 */
#include "platform/core/Component.hpp"

#include "platform/core/Engine.hpp"

namespace kv {

namespace detail {
uint32_t nextComponentTypeId() {
    static uint32_t next = 0;
    // Counts before returning, so the first id is 1 and 0 stays free for "none yet".
    return ++next;
}
}  // namespace detail

bool Component::isActiveAndEnabled() const { return enabled && object_->activeInHierarchy(); }

void Component::schedule(MethodKey key, MethodCall call, float first, float period) {
    // A negative period runs once; zero or more repeats, at least 0.0001 s apart.
    object_->engine().schedule(*this, key, call, first, period);
}
void Component::cancel(const MethodKey& key) { object_->engine().cancelInvoke(*this, &key); }
void Component::cancelAllInvokes() { object_->engine().cancelInvoke(*this, nullptr); }
bool Component::invoking(const MethodKey& key) const { return object_->engine().isInvoking(*this, key); }

RoutineId Component::startRoutine(Routine routine) {
    return object_->engine().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) { object_->engine().stopRoutine(id); }
void Component::stopAllRoutines() { object_->engine().stopRoutines(*this); }

}  // namespace kv
