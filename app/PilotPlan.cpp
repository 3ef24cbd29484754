#include "app/PilotPlan.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <typeinfo>

#include "game/player/PlayerMotor.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/BirdMotor.hpp"
#include "game/world/EnemyGiant.hpp"
#include "game/world/EnemyMotor.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace korvane::pilot {

namespace {
// The robot's capsule: 0.45 round, 2 tall, centred on its position; it always runs at x = 0.
constexpr float kHalfLength = 0.45f, kHalfHeight = 1.0f, kRestOverGround = 1.02f;
constexpr float kNoGround = -1e9f;
// How far below an edge the robot's mover still steps up onto it.
constexpr float kStep = 0.25f;
// The score of a plan clear of everything by a metre or more, less a press or two.
constexpr float kFullClearance = 2.9f;
// Scores below this end in a death; one more than this many frames away is waited for.
constexpr float kDoomed = -500;
constexpr int kWaitWhileDoomed = 40;
// A cloud's hit in the flight levels, counted among the deaths: a plan that meets one is tried
// with presses after its landing and waited on while its cloud is far off, like one that dies.
constexpr float kCloudInFlight = 600;
static_assert(-kCloudInFlight < kDoomed);
// Wings hold the robot at one height for seconds, giants' bodies and swords there included, and
// drop it wherever they end with its jumps spent: counted among the deaths too.
constexpr float kWingsWorth = -600;
static_assert(kWingsWorth < kDoomed);
// When every plan dies, the ones that live longest are tried with presses after their landing.
constexpr int kFollowedUp = 6;
// The frames a plan found is kept while it scores as it did and nothing new is seen.
constexpr int kKeepFor = 15;
// Below this the robot can no longer land on the track: it is in a pit.
constexpr float kPitDepth = 1.5f;
constexpr size_t kRoomForThings = 512;
// Above this nothing on the lane reaches the robot: the highest clouds end at about 12.2.
constexpr float kOverEverything = 13.2f;
// What ending up there is worth in free flight.
constexpr float kOverEverythingWorth = 0.5f;
// A giant's root stands this high; the lowest ground robot's root is well under it.
constexpr float kGiantAbove = 2.0f;

bool startsWith(std::string_view s, std::string_view p) { return s.starts_with(p); }
const kv::GameObject& rootOf(const kv::GameObject& o) {
    const kv::GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}
}  // namespace

void look(float robotZ, float sight, float gunRange, View& v) {
    // Room for the busiest stretch of lane from the first look on, so that no later look grows them.
    v.things.reserve(kRoomForThings);
    v.ground.reserve(kRoomForThings / 4);
    v.seen.reserve(kRoomForThings * 2);
    v.things.clear();
    v.ground.clear();
    v.enemiesInRange = 0;
    v.enemyDistance = v.giantDistance = -1;
    auto* world = kv::PhysicsWorld::current();
    if (!world) return;
    const float half = sight * 0.5f + 1.0f;
    const glm::vec3 centre{0, 5, robotZ + sight * 0.5f - 1.0f};
    world->overlapBox(centre, {kHalfLength, 16, half}, v.seen, kv::PhysicsWorld::kAllLayers, true);
    std::array<const kv::GameObject*, 32> giants{};
    int giantCount = 0;
    auto giantIndex = [&](const kv::GameObject* g) -> int16_t {
        for (int i = 0; i < giantCount; ++i)
            if (giants[size_t(i)] == g) return int16_t(i);
        if (giantCount == int(giants.size())) return -1;
        giants[size_t(giantCount)] = g;
        return int16_t(giantCount++);
    };
    // A giant has several boxes: its root is asked once a look for what it is.
    std::array<std::pair<const kv::GameObject*, const EnemyGiant*>, 64> rootGiants;
    size_t rootsAsked = 0;
    auto giantOf = [&](const kv::GameObject& root) -> const EnemyGiant* {
        for (size_t i = 0; i < rootsAsked; ++i)
            if (rootGiants[i].first == &root) return rootGiants[i].second;
        const EnemyGiant* g = root.getComponent<EnemyGiant>();
        if (rootsAsked < rootGiants.size()) rootGiants[rootsAsked++] = {&root, g};
        return g;
    };
    for (kv::Collider* c : v.seen) {
        // A mover's own capsule: its box is what touches. Nothing derives from a mover, so its
        // type is enough, and cheaper to ask than a cast.
        if (typeid(*c) == typeid(kv::CharacterMover)) continue;
        const kv::GameObject& o = c->gameObject();
        const kv::GameObject& root = rootOf(o);
        if (root.compareTag(tags::Player)) continue;
        const kv::Aabb b = c->currentShape().box;  // kept by the collider while it has not moved
        Thing t{b.min.z, b.max.z, b.min.y, b.max.y, 0, Kind::Deadly};
        if (o.compareTag(tags::Ground)) {
            if (!c->isTrigger) v.ground.push_back({b.min.z, b.max.z, b.max.y});
            continue;
        }
        if (o.compareTag(tags::obstacle) || o.compareTag(tags::TRAP_CRYSTAL)) {
            t.kind = Kind::Deadly;
        } else if (o.compareTag(tags::Urban_trace)) {
            t.kind = Kind::Spikes;
        } else if (o.compareTag(tags::HitHeadGiant)) {
            t.kind = Kind::GiantHead;
            t.giant = giantIndex(&root);
            if (const auto* g = giantOf(root)) t.vz = -g->speed;
        } else if (o.compareTag(tags::HitBodyGiant)) {
            t.kind = Kind::GiantBody;
            t.giant = giantIndex(&root);
            if (const auto* g = giantOf(root)) t.vz = -g->speed;
        } else if (o.compareTag(tags::Enemy)) {
            const float d = root.transform().position().z - robotZ;
            const float h = root.transform().position().y;
            v.enemiesInRange += d >= -1 && d <= gunRange;
            if (const auto* g = giantOf(root)) {
                t.kind = Kind::GiantBody;
                t.giant = giantIndex(&root);
                t.vz = -g->speed;
                if (d > 0 && (v.giantDistance < 0 || d < v.giantDistance)) v.giantDistance = d;
                // Its body is what the guns can hit; they aim at its middle when it is the nearest.
                if (d > 1 && (v.enemyDistance < 0 || d < v.enemyDistance)) {
                    v.enemyDistance = d;
                    v.enemyHeight = (b.min.y + b.max.y) * 0.5f;
                }
            } else {
                t.kind = Kind::Robot;
                if (const auto* m = root.getComponent<EnemyMotor>()) t.vz = -m->speed;
                if (h < kGiantAbove && d > 1 && (v.enemyDistance < 0 || d < v.enemyDistance)) {
                    v.enemyDistance = d;
                    v.enemyHeight = h;
                }
            }
        } else if (startsWith(root.name, "BlackCloud")) {
            // Told by name before a sword is asked for by its motor, the dearer question.
            t.kind = Kind::Cloud;
        } else if (startsWith(root.name, "item") || startsWith(root.name, "Diamond")) {
            t.kind = Kind::Item;
            t.worth = startsWith(root.name, "itemWings") ? kWingsWorth : 6.0f;
        } else if (const auto* sword = root.getComponent<BirdMotor>()) {
            t.kind = Kind::Sword;
            t.vz = -sword->speed;
        } else {
            continue;  // kill zones, the finish gate, shots, posts: nothing to dodge
        }
        v.things.push_back(t);
    }
    std::sort(v.ground.begin(), v.ground.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
}

Body bodyOf(const PlayerMotor& m) {
    Body b;
    b.y = m.transform().position().y;
    b.vy = m.moveVector.y;
    b.jump = m.currentJump;
    b.maxJump = m.max_jump;
    b.canFly = m.canFly;
    b.jumpForce = m.jumpForce;
    b.baseJumpForce = m.currentJumpforce;
    b.gravityScale = m.gravityScale;
    b.grounded = m.controller && m.controller->isGrounded();
    b.shotGiant = m.shotGiant;
    return b;
}

Rules rulesOf(const PlayerMotor& m, int level) {
    Rules r;
    r.level = level;
    r.speed = m.speed;
    r.baseSpeed = m.currentSpeed;
    if (auto* world = kv::PhysicsWorld::current()) r.gravity = world->gravity.y;
    r.wingsItem = m.FlySkillItem;
    r.cloudHit = m.attackFly;
    r.boot = m.SSActive;
    r.shieldLeft = m.shieldActive ? m.timeShield : 0;
    r.wingsLeft = m.FlySkillItem ? m.itemFlyTimer : 0;
    r.cloudLeft = m.attackFly ? m.getFlyTimer : 0;
    r.bootLeft = m.SSActive ? m.superSpeedTimer : 0;
    return r;
}

Rules Rules::at(float t) const {
    Rules r = *this;
    r.wingsItem = wingsItem && t < wingsLeft;
    r.cloudHit = cloudHit && t < cloudLeft;
    r.boot = boot && t < bootLeft;
    if ((boot && !r.boot) || (wingsItem && !r.wingsItem) || (cloudHit && !r.cloudHit)) r.speed = baseSpeed;
    return r;
}

namespace {
// The order of PlayerMotor's frame: fall, move, jump, then the ground resets the jumps. Inlined
// into the plans' play, where it runs thousands of times a frame.
[[gnu::always_inline]] inline void step(Body& b, const Rules& r, bool press, float groundTop, float dt) {
    const int l = r.level;
    const bool cloud = r.cloudHit;
    if (r.wingsItem) {
        const float d = std::abs(3.15f - b.y);
        b.y += (3.15f - b.y) * std::min(d, 1.0f);
    } else {
        b.vy = std::max(b.vy + r.gravity * b.gravityScale * dt, -60.0f);
    }
    const float before = b.y;
    b.y += b.vy * dt;
    const float rest = groundTop + kRestOverGround;
    b.grounded = false;
    if (b.vy <= 0 && b.y <= rest && before >= rest - 0.05f && groundTop > kNoGround) {
        b.y = rest;
        b.grounded = true;
    }
    // With wings the robot jumps every frame by itself.
    for (int presses = int(press) + int(r.wingsItem); presses > 0; --presses) {
        if (l < 10 || l > 30 || cloud) {
            b.maxJump = 2;
            if (b.jump <= 1) {
                ++b.jump;
                b.vy = b.jumpForce;
            }
        }
        if (l >= 10 && l <= 19 && !cloud) {
            if (b.jump < b.maxJump) {
                ++b.jump;
                b.vy = b.jumpForce;
            }
            if (b.jump >= 2) b.jumpForce = 5;
        }
        if (((l >= 20 && l <= 30) || r.wingsItem) && !cloud) {
            b.vy = b.jumpForce;
            ++b.jump;
            if (b.jump >= 2) {
                b.jumpForce = 5;
                b.jump = 2;
            }
        }
    }
    if (b.grounded) {
        b.jump = 0;
        b.jumpForce = b.baseJumpForce;
    }
    if (b.vy > 0 && b.jump == 1) b.shotGiant = false;
    if (b.vy > 0 && b.jump == 2) b.shotGiant = true;
    if (b.jump == 0) b.gravityScale = 2;
    if (l < 10 && !r.wingsItem) {
        if (b.y > 5 && b.jump == 2) {
            b.gravityScale = 4;
            b.jumpForce = 11;
        } else {
            b.jumpForce = b.jump == 1 ? 13.0f : 11.0f;
        }
    }
}

[[gnu::always_inline]] inline bool pressesOf(const Plan& p, int frame, const Body& b, int sinceLastPress, int landedAt) {
    for (int16_t f : p.at)
        if (f == frame) return true;
    if (p.again >= 0 && landedAt >= 0 &&
        (frame == landedAt + p.again || (p.againNext >= 0 && frame == landedAt + p.again + p.againNext)))
        return true;
    return p.holdFrom >= 0 && frame >= p.holdFrom && b.y < p.holdHeight && b.vy < 2 && sinceLastPress >= 4;
}
}  // namespace

void stepBody(Body& b, const Rules& r, bool press, float groundTop, float dt) { step(b, r, press, groundTop, dt); }

bool Plan::pressesAt(int frame, const Body& b, int sinceLastPress, int landedAt) const {
    return pressesOf(*this, frame, b, sinceLastPress, landedAt);
}

void Planner::prepare(const View& view, const Rules& rules, float robotZ, float dt) {
    float z = robotZ;
    // Without a timed power the rules stay as they are over the whole look-ahead.
    const bool timed = rules.wingsItem || rules.cloudHit || rules.boot;
    for (int f = 0; f < kFrames; ++f) {
        rulesAt_[size_t(f)] = timed ? rules.at(float(f + 1) * dt) : rules;
        z += rulesAt_[size_t(f)].speed * dt;
        robotZ_[size_t(f)] = z;
    }
    windows_.reserve(kRoomForThings);
    windows_.clear();
    const float reach = robotZ_[kFrames - 1] + kHalfLength;
    for (const Thing& t : view.things) {
        if (t.z0 + std::min(t.vz, 0.0f) * float(kFrames) * dt > reach || t.z1 < robotZ - kHalfLength) continue;
        // The robot gains on everything on the lane frame after frame: the first frame that
        // reaches the thing's near side is found by halving.
        auto reaches = [&](int f) { return robotZ_[size_t(f)] + kHalfLength > t.z0 + t.vz * float(f + 1) * dt; };
        int lo = 0, hi = kFrames;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (reaches(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        int from = -1, to = -1;
        for (int f = lo; f < kFrames; ++f) {
            const float moved = t.vz * float(f + 1) * dt;
            const float rz = robotZ_[size_t(f)];
            if (rz + kHalfLength > t.z0 + moved && rz - kHalfLength < t.z1 + moved) {
                if (from < 0) from = f;
                to = f;
            } else if (from >= 0) {
                break;
            }
        }
        if (from >= 0) windows_.push_back({int16_t(from), int16_t(to), &t});
    }
    // The ground under the robot's middle and under its front at each frame ahead. The robot
    // only moves on, so a stretch of ground once behind a point stays behind the ones after it.
    auto topsAlong = [&](float offset, std::array<float, kFrames>& tops) {
        size_t behind = 0, begun = 0;
        const auto& ground = view.ground;
        for (int f = 0; f < kFrames; ++f) {
            const float at = robotZ_[size_t(f)] + offset;
            while (begun < ground.size() && ground[begun][0] <= at) ++begun;
            while (behind < begun && ground[behind][1] < at) ++behind;
            float top = kNoGround;
            for (size_t g = behind; g < begun; ++g)
                if (ground[g][1] >= at) top = std::max(top, ground[g][2]);
            tops[size_t(f)] = top;
        }
    };
    topsAlong(0, groundTop_);
    topsAlong(kHalfLength, frontTop_);
    // Past the last thing and the last gap nothing can happen to the robot: the plans stop there.
    lastEventful_ = 0;
    for (const Window& w : windows_) lastEventful_ = std::max(lastEventful_, int(w.to) + 1);
    for (int f = 0; f < kFrames; ++f) {
        if (groundTop_[size_t(f)] <= kNoGround || frontTop_[size_t(f)] <= kNoGround)
            lastEventful_ = std::max(lastEventful_, f + 2);
    }
    lastEventful_ = std::min(lastEventful_, kFrames);
    // Each frame's windows in one list, so that a frame of a plan visits only what it can meet.
    frameWindows_.reserve(kRoomForThings * kFrames / 4);
    // What the items still within reach from each frame on are worth, for the plans' bound.
    itemsLeft_.fill(0);
    for (const Window& w : windows_) itemsLeft_[size_t(w.to)] += std::max(0.0f, w.thing->worth);
    for (int f = kFrames - 1; f > 0; --f) itemsLeft_[size_t(f - 1)] += itemsLeft_[size_t(f)];
    // Counted first, then laid out frame by frame, each frame's in the order of windows_.
    frameStart_.fill(0);
    for (const Window& w : windows_)
        for (int f = w.from; f <= w.to; ++f) ++frameStart_[size_t(f) + 1];
    for (int f = 0; f < kFrames; ++f) frameStart_[size_t(f) + 1] += frameStart_[size_t(f)];
    frameWindows_.resize(size_t(frameStart_[kFrames]));
    std::array<int, kFrames> filled;
    std::copy(frameStart_.begin(), frameStart_.begin() + kFrames, filled.begin());
    // What harms the robot at each frame is settled here, once, rather than in every plan's play.
    std::array<bool, kFrames> shielded;
    for (int f = 0; f < kFrames; ++f) shielded[size_t(f)] = !(rules.shieldLeft <= float(f + 1) * dt);
    for (size_t w = 0; w < windows_.size(); ++w) {
        const Thing& th = *windows_[w].thing;
        for (int f = windows_[w].from; f <= windows_[w].to; ++f) {
            const bool boot = rulesAt_[size_t(f)].boot;
            uint8_t harm = kHarmless;
            if (th.kind == Kind::Deadly || (th.kind == Kind::Sword && !shielded[size_t(f)]) ||
                (th.kind == Kind::Robot && !shielded[size_t(f)] && !boot))
                harm = kHarmful;
            else if (th.kind == Kind::GiantBody && !boot)
                harm = th.giant >= 0 && th.giant < 32 ? kHarmUnlessDown : kHarmful;
            frameWindows_[size_t(filled[size_t(f)]++)] = {th.y0, th.y1, int16_t(w), harm, int8_t(th.giant)};
        }
    }
}

namespace {
bool pressesAtFrame(const Plan& p, int f) { return p.at[0] == f || p.at[1] == f || p.at[2] == f; }

// The first frame at which a plan may press otherwise than one that presses at set frames only:
// before it the two play alike. A hold may press at any frame from its start.
int divergence(const Plan& p, const Plan& fixed) {
    int d = std::numeric_limits<int>::max();
    for (int f : fixed.at)
        if (f >= 0 && !pressesAtFrame(p, f)) d = std::min(d, f);
    for (int f : p.at)
        if (f >= 0 && !pressesAtFrame(fixed, f)) d = std::min(d, f);
    if (p.holdFrom >= 0) d = std::min(d, int(p.holdFrom));
    return d;
}
}  // namespace

float Planner::shared(const Plan& p, const Rules& rules, const Body& body, float dt, float floor) {
    if (p.again >= 0) return score(p, rules, body, dt, floor);  // its landing is watched from the start
    Trail& waiting = trails_[0];
    auto state = [&](const Trail& t, int f) -> const Run& { return f >= t.own ? t.at[size_t(f)] : waiting.at[size_t(f)]; };
    const Trail* from = nullptr;
    int start = 0;
    for (const Trail& t : trails_) {
        if (t.reached < 0) continue;
        int d = divergence(p, t.plan);
        // A hold presses first where the play it shares finds the robot below its height.
        if (p.holdFrom >= 0 && &t == &waiting)
            for (d = p.holdFrom; d <= t.reached && !pressesOf(p, d, t.at[size_t(d)].b, t.at[size_t(d)].since, -1);) ++d;
        if (d > t.reached) return t.score;  // alike to where that play ended: the same fate
        if (d > start) {
            start = d;
            from = &t;
        }
    }
    Run r;
    if (from) {
        r = state(*from, start);
    } else {
        r.b = body;
        r.since = sincePress_;
    }
    if (p.holdFrom >= 0) return run(p, rules, r, dt, floor, false, nullptr);
    // Waiting's play stays; another is kept in the trail written longest ago, with what it
    // shares past waiting copied over.
    Trail* to = &waiting;
    if (waiting.reached >= 0) {
        to = nullptr;
        for (size_t k = 1; k < trails_.size(); ++k)
            if (&trails_[k] != from && (!to || trails_[k].written < to->written)) to = &trails_[k];
        to->own = from && from != &waiting ? from->own : start;
        if (to->own < start) std::copy(from->at.begin() + to->own, from->at.begin() + start, to->at.begin() + to->own);
    }
    const float s = run(p, rules, r, dt, floor, false, to->at.data());
    to->plan = p;
    to->reached = r.f;
    to->score = s;
    to->written = ++trailClock_;
    return s;
}

// Higher is better. A death scores below everything else, a later death above an earlier one.
float Planner::score(const Plan& p, const Rules& rules, const Body& start, float dt, float floor) const {
    Run r;
    r.b = start;
    r.since = sincePress_;
    return run(p, rules, r, dt, floor, false, nullptr);
}

// Plays a plan on from where `r` stands. With toLanding it stops on the landing that the
// follow-up presses count from and returns kAtLanding, `r` then holding that frame's state.
float Planner::run(const Plan& p, const Rules& rules, Run& r, float dt, float floor, bool toLanding, Run* trail) const {
    // The landing that the follow-up presses count from: after the last fixed press, in the air.
    const int lastFixed = p.lastPress();
    const bool watchLanding = p.again >= 0 || toLanding;
    const float heightBonus = rules.level >= 20 && rules.level <= 30 ? kOverEverythingWorth : 0.0f;
    Body& b = r.b;
    // The set frames as bits, so that a frame's press is one test.
    static_assert(kFrames <= 128);
    std::array<uint64_t, 2> fixedAt{};
    for (int16_t at : p.at)
        if (at >= 0 && at < 128) fixedAt[size_t(at >> 6)] |= uint64_t(1) << (at & 63);
    const bool follows = p.again >= 0, holds = p.holdFrom >= 0;
    for (; r.f < lastEventful_; ++r.f) {
        const int f = r.f;
        if (toLanding && r.landedAt >= 0) return kAtLanding;
        if (trail) trail[f] = r;
        ++work_.steps;
        const bool press = (fixedAt[size_t(f >> 6)] >> (f & 63) & 1u) ||
                           ((follows || holds) && pressesOf(p, f, b, r.since, r.landedAt));
        r.since = press ? 0 : r.since + 1;
        r.presses += press;
        const Rules& now = rulesAt_[size_t(f)];
        step(b, now, press, groundTop_[size_t(f)], dt);
        if (watchLanding && r.landedAt < 0 && f >= lastFixed) {
            if (!b.grounded)
                r.airborne = true;
            else if (r.airborne)
                r.landedAt = f + 1;
        }
        if (groundTop_[size_t(f)] <= kNoGround) {
            if (b.y < -1.0f - kPitDepth + kHalfHeight) return -1000.0f + float(f);
            // The far side of a gap is a wall to a robot that comes in below its edge.
            if (frontTop_[size_t(f)] > kNoGround && b.y - kHalfHeight < frontTop_[size_t(f)] - kStep)
                return -1000.0f + float(f);
        }
        const float lo = b.y - kHalfHeight, hi = b.y + kHalfHeight;
        // A head entered this frame downs its giant from the next: a body touched in the same
        // step still kills.
        uint32_t downNow = 0;
        for (int k = frameStart_[size_t(f)]; k < frameStart_[size_t(f) + 1]; ++k) {
            const Slot& s = frameWindows_[size_t(k)];
            const bool overlap = lo < s.y1 && hi > s.y0;
            if (s.harm == kHarmful || (s.harm == kHarmUnlessDown && !(r.giantsDown >> s.giant & 1u))) {
                if (overlap) return -1000.0f + float(f);
                r.clearance = std::min(r.clearance, std::max(s.y0 - hi, lo - s.y1));
                continue;
            }
            if (!overlap) continue;
            const size_t w = size_t(s.w);
            const Thing& th = *windows_[w].thing;
            const uint64_t bit = w < 64 ? uint64_t(1) << w : 0;
            if (r.touched & bit) continue;
            r.touched |= bit;
            switch (th.kind) {
                // A head brings down one giant: the robot's next needs a jump of its own.
                case Kind::GiantHead:
                    if (b.shotGiant && th.giant >= 0 && th.giant < 32 && !(r.giantsDown >> th.giant & 1u)) {
                        downNow |= 1u << th.giant;
                        b.shotGiant = false;
                    }
                    break;
                case Kind::Spikes: r.value -= now.boot ? 0.0f : 40.0f; break;
                // A cloud's hit takes the flight away for seconds: in the flight levels that is
                // the jumps of the ground levels over a track full of gaps, nearly a death.
                case Kind::Cloud: r.value -= rules.level >= 10 && rules.level <= 30 ? kCloudInFlight : 25.0f; break;
                case Kind::Item: r.value += th.worth; break;
                default: break;
            }
        }
        r.giantsDown |= downNow;
        // From here on the value only falls, but for items still to take: a plan that can no
        // longer reach the floor (the best so far) is not followed further.
        const float atMost = r.value + itemsLeft_[size_t(f) + 1] + heightBonus + std::min(r.clearance, 1.0f) * 3.0f -
                             0.05f * float(r.presses);
        if (atMost < floor) return atMost;
    }
    if (trail) trail[r.f] = r;
    if (toLanding) return kNoLanding;
    // Ending high in the air over a gap with no jump left is a death the horizon cannot see.
    float value = r.value;
    if (!b.grounded && groundTop_[kFrames - 1] <= kNoGround && b.vy < 0) value -= 5.0f;
    // In free flight the height over the clouds is worth keeping: what comes next cannot reach it.
    const Rules& last = rulesAt_[size_t(std::max(0, r.f - 1))];
    if (last.level >= 20 && last.level <= 30 && !last.cloudHit && !last.wingsItem && b.y >= kOverEverything)
        value += kOverEverythingWorth;
    return value + std::min(r.clearance, 1.0f) * 3.0f - 0.05f * float(r.presses);
}

bool Planner::decide(const View& view, const Rules& rules, const Body& body, float robotZ, float dt) {
    prepare(view, rules, robotZ, dt);
    ++work_.frames;
    // The previous plan, a frame on, stays a candidate so that a jump once begun is carried through.
    Plan carried = plan_;
    for (int16_t& f : carried.at)
        if (f >= 0) f = int16_t(f - 1);
    if (carried.holdFrom > 0) --carried.holdFrom;
    // The landing the follow-up counts from has come: its presses now have frames of their own.
    if (carried.again >= 0 && carried.lastPress() < 0 && body.grounded && !wasGrounded_) {
        carried.at = {int16_t(std::max(0, carried.again - 1)),
                      int16_t(carried.againNext >= 0 ? std::max(0, carried.again - 1) + carried.againNext : -1), -1};
        carried.again = carried.againNext = -1;
    }
    wasGrounded_ = body.grounded;

    bool clear = windows_.empty() && body.grounded;
    for (float top : groundTop_) clear &= top > kNoGround;
    const bool freeFlight = (rules.level >= 20 && rules.level <= 30 && !rules.cloudHit) || rules.wingsItem;
    const bool limitedFlight = rules.level >= 10 && rules.level <= 19 && !rules.cloudHit;
    if (clear && !freeFlight) {
        plan_ = Plan{};
        score_ = 0;
        ++sincePress_;
        return false;
    }

    // A plan that still scores as it did is kept without looking for a better one until
    // something new comes within reach, for a quarter of a second at the most.
    const bool seenNew = windows_.size() > seenBefore_;
    seenBefore_ = windows_.size();
    if (keepFor_ > 0 && !seenNew) {
        --keepFor_;
        // Played only as far as it may still keep up with what it scored.
        const float kept = score(carried, rules, body, dt, std::max(score_ - 0.5f, kDoomed));
        if (kept > kDoomed && kept >= score_ - 0.5f) {
            plan_ = carried;
            score_ = kept;
            const bool press = plan_.pressesAt(0, body, sincePress_, -1);
            sincePress_ = press ? 0 : sincePress_ + 1;
            return press;
        }
    }
    ++work_.searches;
    candidates_.reserve(256);
    scores_.reserve(256);
    candidates_.clear();
    candidates_.push_back(carried);
    candidates_.push_back(Plan{});
    auto presses = [&](int a, int b, int c) { candidates_.push_back(Plan{{int16_t(a), int16_t(b), int16_t(c)}}); };
    if (!freeFlight) {
        presses(0, -1, -1);
        for (int k : {5, 9, 13, 18, 24, 30}) presses(0, k, -1);
        for (int k : {6, 12, 20})
            for (int j : {6, 12}) presses(0, k, k + j);
        for (int d : {6, 12, 20, 30}) presses(d, -1, -1);
        for (int d : {6, 12, 20})
            for (int k : {8, 16}) presses(d, d + k, -1);
        // A head-on giant is brought down by rising into its head on the last jump.
        for (int d : {6, 12, 20, 30})
            for (int k : {8, 14})
                for (int j : {8, 14}) presses(d, d + k, d + k + j);
    }
    if (freeFlight || limitedFlight) {
        // Free flight goes on as long as the flaps do: over the highest clouds (their middles
        // stand at most 11 up) and swords nothing can reach the robot. Those holds come first,
        // so that a plan as clear but lower does not end the search before them.
        for (float h : {14.0f, 12.5f, 0.6f, 1.2f, 2.0f, 3.0f, 4.5f, 6.0f, 7.5f, 9.0f, 10.5f})
            for (int from : {0, 10, 20}) {
                if (h > 11 && !freeFlight) continue;
                Plan p;
                p.holdFrom = int16_t(from);
                p.holdHeight = h;
                candidates_.push_back(p);
            }
    }
    float best = -1e9f, waiting = 0;
    size_t chosen = 0;
    // Without an item to take, a plan that keeps a full clearance from everything cannot be
    // bettered by more than the price of a press: the search stops there.
    bool items = false;
    for (const Window& w : windows_) items |= w.thing->kind == Kind::Item;
    scores_.clear();
    // Waiting is played first: every plan is the same as waiting until its first press, and
    // each takes up from the play it shares the most frames with.
    for (Trail& t : trails_) t.reached = -1;
    trails_[0].own = 0;
    const float waited = shared(candidates_[1], rules, body, dt, -1e9f);
    for (size_t i = 0; i < candidates_.size(); ++i) {
        if (!items && i >= 2 && best >= kFullClearance) break;
        // The carried plan wins ties, so the pilot does not dither between equal choices.
        const float floor = i >= 2 && best > kDoomed ? best : -1e9f;
        const Plan& c = candidates_[i];
        float s = i == 1 ? waited : shared(c, rules, body, dt, floor);
        s += i == 0 ? 0.02f : 0.0f;
        scores_.push_back(s);
        if (i == 1) waiting = s;
        if (s > best) {
            best = s;
            chosen = i;
        }
    }
    // Every plan dies: the presses tried end in the air or on the ground before the next danger.
    // The ones that live longest go on with a jump or two after their landing.
    if (best < kDoomed) {
        const size_t tried = scores_.size();
        for (int round = 0; round < kFollowedUp; ++round) {
            size_t longest = tried;
            for (size_t i = 0; i < tried; ++i)
                if (candidates_[i].holdFrom < 0 && candidates_[i].again < 0 &&
                    (longest == tried || scores_[i] > scores_[longest]))
                    longest = i;
            if (longest == tried || scores_[longest] <= -1000.0f) break;
            scores_[longest] = -1e9f;  // taken
            // The way to the landing is the same for every follow-up: played once.
            Run landing;
            landing.b = body;
            landing.since = sincePress_;
            if (run(candidates_[longest], rules, landing, dt, -1e9f, true, nullptr) != kAtLanding) continue;
            for (int again : {0, 3, 6, 10, 15, 22, 30})
                for (int next : {-1, 7, 13}) {
                    Plan p = candidates_[longest];
                    p.again = int16_t(again);
                    p.againNext = int16_t(next);
                    Run r = landing;
                    // Only a follow-up that beats the best is taken: one that cannot is left early.
                    const float s = run(p, rules, r, dt, best, false, nullptr);
                    if (s > best) {
                        best = s;
                        chosen = candidates_.size();
                        candidates_.push_back(p);
                    }
                }
        }
    }
    // When every plan ends in a death that is still far off, the danger lies beyond the presses
    // tried: waiting keeps the jumps for when it comes within their reach.
    if (best < kDoomed && waiting > -1000.0f + float(kWaitWhileDoomed)) chosen = 1;
    plan_ = candidates_[chosen];
    score_ = best;
    keepFor_ = kKeepFor;
    const bool press = plan_.pressesAt(0, body, sincePress_, -1);
    sincePress_ = press ? 0 : sincePress_ + 1;
    return press;
}

}  // namespace korvane::pilot
