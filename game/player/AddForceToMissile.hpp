#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/Body.hpp"

namespace korvane {

// Keeps a missile's body at hand for whoever pushes it.
class AddForceToMissile : public kv::Component {
public:
    kv::Ref<kv::Body> body;
    void start() override { body = gameObject().getComponent<kv::Body>(); }
};

}  // namespace korvane
