/*
 * Checks the animator's named parameters, the lookup object that speeds up repeated access to
 * them, and the search for the animator a body part belongs to. The lookup tests run each
 * operation twice, once through a kept lookup and once by plain name, and require equal results.
 * One lookup is deliberately shared between names and animators, since a remembered place may be
 * wrong for either.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"

namespace kv::test {
namespace {

TEST(Animator, ParametersByName) {
    Engine engine;
    auto& a = engine.create("robot").addComponent<Animator>();
    // A name that was never set reads as false or 0, so callers need not test for it first;
    // `hasParameter` tells it apart from one set to false.
    EXPECT_FALSE(a.hasParameter("run"));
    EXPECT_FALSE(a.getBool("run"));
    EXPECT_EQ(a.getFloat("frame"), 0.0f);

    a.setBool("run", true);
    a.setBool("jump", false);
    a.setFloat("frame", 0.25f);
    EXPECT_TRUE(a.hasParameter("run"));
    EXPECT_TRUE(a.hasParameter("jump"));  // set to false still exists
    EXPECT_TRUE(a.getBool("run"));
    EXPECT_FALSE(a.getBool("jump"));
    EXPECT_EQ(a.getFloat("frame"), 0.25f);
    EXPECT_FALSE(a.hasParameter("Run"));  // names are case-sensitive, as the scenes spell them

    a.setBool("run", false);
    a.setFloat("frame", 0.75f);
    EXPECT_FALSE(a.getBool("run"));
    EXPECT_EQ(a.getFloat("frame"), 0.75f);
    // The three are run, jump and frame, although run and frame were each set twice.
    EXPECT_EQ(a.parameters().size(), 3u);  // overwriting adds nothing

    // Read across types the obvious way, for a renderer that reads everything as numbers.
    EXPECT_EQ(a.getFloat("jump"), 0.0f);
    a.setBool("jump", true);
    EXPECT_EQ(a.getFloat("jump"), 1.0f);
    // Any value but zero reads as true, here 0.75.
    EXPECT_TRUE(a.getBool("frame"));
}

// A kept lookup answers as the plain one would through everything that can change under it.
TEST(Animator, AKeptLookupAnswersAsAFreshOne) {
    Engine engine;
    auto& a = engine.create("robot").addComponent<Animator>();
    auto& b = engine.create("other").addComponent<Animator>();
    Animator::Lookup l;
    // Asks twice on purpose: the first call may have to search, while the second can answer from
    // what the lookup kept. The plain call gives the expected value each time.
    auto same = [&](const Animator& an, std::string_view name, const char* step) {
        EXPECT_EQ(an.getBool(name, l), an.getBool(name)) << step;
        EXPECT_EQ(an.getBool(name, l), an.getBool(name)) << step << ", asked again";
    };
    // Starts with a miss, which the lookup may remember. The additions that follow check that a
    // remembered miss does not hide a name added later.
    same(a, "jump", "absent");
    a.setBool("run", true);
    same(a, "jump", "still absent after another name was added");
    a.setBool("jump", true);
    same(a, "jump", "added after a miss");
    // From here run is true and jump false, so an answer taken from the other name's place would
    // show.
    a.setBool("jump", false);
    same(a, "jump", "changed value");
    same(a, "run", "another name through the same lookup");
    same(a, "fly", "a missing name through the same lookup");
    same(a, "run", "a present name after a miss");
    b.setBool("fly", true);
    same(b, "fly", "another animator, the name at another place");
    // Here run comes second, after fly, while in the first animator it comes first. A place
    // remembered for one is wrong for the other.
    b.setBool("run", true);
    same(a, "run", "back to the first animator");
    EXPECT_TRUE(a.getBool("run", l));
}

// Setting through a kept lookup leaves the same parameters, in the same order, as setting by name.
TEST(Animator, SettingThroughAKeptLookupMatchesSettingByName) {
    Engine engine;
    auto& kept = engine.create("kept").addComponent<Animator>();
    auto& plain = engine.create("plain").addComponent<Animator>();
    auto& other = engine.create("other").addComponent<Animator>();
    Animator::Lookup l;
    const struct {
        const char* name;
        bool value;
        const char* step;
    } steps[] = {
        {"run", true, "absent: added"},   {"run", false, "again, found"},
        {"jump", true, "another name through the same lookup"},
        {"run", true, "back to the first name"},
        {"frame", false, "a float of that name becomes a bool"},
        {"frame", true, "and stays one"},
    };
    // The float goes in first, so the later steps must change its type in place: removing and
    // adding it again would move it behind run and jump.
    kept.setFloat("frame", 0.5f);
    plain.setFloat("frame", 0.5f);
    for (const auto& s : steps) {
        kept.setBool(s.name, s.value, l);
        plain.setBool(s.name, s.value);
        // Asserted before the loop because both lists are indexed by the plain one's size.
        ASSERT_EQ(kept.parameters().size(), plain.parameters().size()) << s.step;
        for (size_t i = 0; i < plain.parameters().size(); ++i) {
            const auto &k = kept.parameters()[i], &p = plain.parameters()[i];
            EXPECT_EQ(k.name, p.name) << s.step;
            EXPECT_EQ(k.type, p.type) << s.step << ", " << p.name;
            EXPECT_EQ(k.value, p.value) << s.step << ", " << p.name;
        }
    }
    // The lookup moves to whichever animator it is used on, and leaves the last one alone.
    other.setBool("fly", true);
    // The name is new to this animator, so the call has to add it, though the lookup last served
    // one that already had it. Writing through the old place would change `kept` or overwrite fly.
    other.setBool("run", false, l);
    EXPECT_FALSE(other.getBool("run"));
    EXPECT_TRUE(other.getBool("fly"));
    EXPECT_TRUE(kept.getBool("run"));
    kept.setBool("run", false, l);
    EXPECT_FALSE(kept.getBool("run"));
    EXPECT_FALSE(other.getBool("run"));
    // Just fly and run; going back to `kept` added nothing here.
    EXPECT_EQ(other.parameters().size(), 2u);
}

TEST(Animator, PartsFindTheAnimatorUpTheirParents) {
    Engine engine;
    auto& robot = engine.create("robot");
    auto& body = engine.create("body", &robot);
    auto& arm = engine.create("arm", &body);
    auto& other = engine.create("other");
    auto& a = robot.addComponent<Animator>();
    EXPECT_EQ(Animator::findFor(arm), &a);
    EXPECT_EQ(Animator::findFor(robot), &a);
    EXPECT_EQ(Animator::findFor(other), nullptr);
    // Added between arm and robot, so the search from arm now has two candidates above it.
    auto& own = body.addComponent<Animator>();
    EXPECT_EQ(Animator::findFor(arm), &own);  // the nearest wins
}

}  // namespace
}  // namespace kv::test
