/*
 * Puts the child pieces back at their recorded places and sizes on each enable, throws them in
 * random directions, then moves and shrinks them frame by frame. The lists match the children by
 * index, so the children must keep their order. Removal is requested as soon as the burst is
 * enabled.
 */
#include "game/common/Burst.hpp"

#include <algorithm>

#include "game/world/WorldClone.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"

namespace korvane {

void Burst::getReady() {
    // Recording again on a later enable would take the moved and shrunken pieces as the starting
    // layout.
    if (!home_.empty()) return;
    const auto& kids = gameObject().children();
    home_.reserve(kids.size());
    scale_.reserve(kids.size());
    velocity_.reserve(kids.size());
    for (kv::GameObject* c : kids) {
        home_.push_back(c->transform().localPosition());
        scale_.push_back(c->transform().localScale());
    }
}

void Burst::onEnable() {
    getReady();
    const auto& kids = gameObject().children();
    velocity_.clear();
    age_ = 0;
    for (size_t i = 0; i < kids.size() && i < home_.size(); ++i) {
        kv::GameObject* c = kids[i];
        c->transform().setLocalPosition(home_[i]);
        c->transform().setLocalScale(scale_[i]);
        glm::vec3 dir{kv::Random::decoration().range(-1.0f, 1.0f) * spread, kv::Random::decoration().range(0.2f, 1.0f),
                      kv::Random::decoration().range(-1.0f, 1.0f) * spread};
        if (glm::length(dir) > 0) dir = glm::normalize(dir);
        velocity_.push_back(dir * speed * kv::Random::decoration().range(0.5f, 1.0f) + glm::vec3(0, upward, 0));
        c->transform().setLocalPosition(c->transform().localPosition() + dir * scatter * kv::Random::decoration().range(0.0f, 1.0f));
    }
    worldDestroy(gameObject(), lifetime);
}

void Burst::update() {
    const float dt = unscaledTime ? kv::Time::unscaledDeltaTime() : kv::Time::deltaTime();
    age_ += dt;
    // Runs from 1 to 0: at age 0.15 of a 0.6 lifetime it is 0.75. It multiplies the recorded
    // scale, not the current one, so the shrinking does not compound.
    const float shrink = std::max(0.0f, 1.0f - age_ / lifetime);
    const auto& kids = gameObject().children();
    for (size_t i = 0; i < kids.size() && i < velocity_.size(); ++i) {
        velocity_[i].y += gravity * dt;
        kids[i]->transform().setLocalPosition(kids[i]->transform().localPosition() + velocity_[i] * dt);
        kids[i]->transform().setLocalScale(scale_[i] * shrink);
    }
    if (unscaledTime && age_ >= lifetime) worldDestroy(gameObject());
}

}  // namespace korvane
