#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.hpp"

using namespace kv;

namespace {

struct Chain {
    Engine e;
    GameObject& root = e.create("Root");
    GameObject& mid = e.create("Mid");
    GameObject& leaf = e.create("Leaf");
    Chain() {
        mid.setParent(&root, false);
        leaf.setParent(&mid, false);
        leaf.transform().setLocalPosition({0, 0, 1});
    }
};

enum class Edit { RootMoved, RootMovedMidAsked, MidTurned, MidScaled, LeafMoved, Reparented, Unparented };

}  // namespace

// Whatever changes above or at an object must reach its world matrix and its version, however long
// the matrix had been kept: the grandchild is never asked between the change and the check.
TEST(Transform, AChangeAnywhereAboveReachesTheWorldMatrix) {
    struct Case {
        Edit edit;
        glm::vec3 leafAt;
    };
    const Case cases[] = {
        {Edit::RootMoved, {5, 0, 1}},
        {Edit::RootMovedMidAsked, {5, 0, 1}},  // the one between brought up to date first
        {Edit::MidTurned, {1, 0, 0}},  // a quarter turn about y takes +z to +x
        {Edit::MidScaled, {0, 0, 3}},
        {Edit::LeafMoved, {0, 2, 1}},
        {Edit::Reparented, {0, 7, 1}},
        {Edit::Unparented, {0, 0, 1}},  // no longer follows the root that moved
    };
    for (const Case& c : cases) {
        Chain s;
        GameObject& other = s.e.create("Other");
        other.transform().setLocalPosition({0, 7, 0});
        for (int i = 0; i < 3; ++i) s.leaf.transform().worldMatrix();  // kept from here on
        const uint64_t before = s.leaf.transform().worldVersion();
        switch (c.edit) {
            case Edit::RootMoved: s.root.transform().setLocalPosition({5, 0, 0}); break;
            case Edit::RootMovedMidAsked:
                s.root.transform().setLocalPosition({5, 0, 0});
                s.mid.transform().worldVersion();
                break;
            case Edit::MidTurned:
                s.mid.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
                break;
            case Edit::MidScaled: s.mid.transform().setLocalScale(glm::vec3(3)); break;
            case Edit::LeafMoved: s.leaf.transform().setLocalPosition({0, 2, 1}); break;
            case Edit::Reparented: s.mid.setParent(&other, false); break;
            case Edit::Unparented:
                s.root.transform().setLocalPosition({5, 0, 0});
                s.mid.setParent(nullptr, false);
                break;
        }
        EXPECT_NE(s.leaf.transform().worldVersion(), before) << int(c.edit);
        const glm::vec3 at = s.leaf.transform().position();
        EXPECT_NEAR(glm::distance(at, c.leafAt), 0.0f, 1e-5f) << int(c.edit);
        EXPECT_NEAR(glm::distance(glm::vec3(s.leaf.transform().worldMatrix()[3]), c.leafAt), 0.0f, 1e-5f) << int(c.edit);
    }
}

// Writing back the value held is no move; a value written and then put back before anyone looked
// may be seen as a move or not, but the matrix must come out as it was.
TEST(Transform, WritingTheSameValueKeepsTheVersion) {
    Chain s;
    const glm::mat4 m = s.leaf.transform().worldMatrix();
    const uint64_t v = s.leaf.transform().worldVersion();
    s.root.transform().setLocalPosition(glm::vec3(0));
    s.mid.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    s.leaf.transform().setLocalScale(glm::vec3(1));
    EXPECT_EQ(s.leaf.transform().worldVersion(), v);

    s.root.transform().setLocalPosition({4, 4, 4});
    s.root.transform().setLocalPosition(glm::vec3(0));
    EXPECT_EQ(s.leaf.transform().worldMatrix(), m);

    // -0 is another value's bits: it is stored as written, not taken for the 0 held.
    s.leaf.transform().setLocalPosition({-0.0f, 0, 1});
    EXPECT_TRUE(std::signbit(s.leaf.transform().localPosition().x));
}

// World setters go through the locals: a child placed in world space under a moved parent.
TEST(Transform, WorldSettersLandWhereAsked) {
    Chain s;
    s.root.transform().setLocalPosition({2, 0, 0});
    s.mid.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    s.leaf.transform().worldMatrix();
    s.leaf.transform().setPosition({-3, 1, 4});
    s.leaf.transform().setRotation(glm::quat(1, 0, 0, 0));
    EXPECT_NEAR(glm::distance(s.leaf.transform().position(), glm::vec3(-3, 1, 4)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(glm::vec3(s.leaf.transform().worldMatrix()[3]), glm::vec3(-3, 1, 4)), 0.0f, 1e-5f);
    const glm::vec3 ahead = s.leaf.transform().forward();
    EXPECT_NEAR(glm::distance(ahead, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
}
