/*
 * Checks the kill combo panel and the strip of notices by stepping the engine frame by frame,
 * sixty frames to a second. The combo tests feed kills one frame apart and read the texts back
 * from the panel's children. The strip test keeps a reference to each notice as it appears and
 * counts frames until it is gone.
 */
#include <gtest/gtest.h>

#include "MotorFixture.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/countKilled.hpp"

using namespace korvane;
using korvane::testing::addSlots;
using korvane::testing::at;
using korvane::testing::MotorFixture;

namespace {
kv::Prefab plainNotice() {
    return {"Notice", [](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& n = e.create("Notice");
                n.transform().setLocalPosition({0, -30, 0});
                return n;
            }};
}

// The panel, its children and their texts are built and linked before awakePending, so the counter
// wakes with killingPanel already set.
struct Combo {
    MotorFixture f;
    countKilled* combo = nullptr;
    kv::GameObject* panel = nullptr;
    Combo() {
        auto& p = f.engine->create("Panel");
        addSlots<KillComboChild>(*f.engine, p);
        at(p, KillComboChild::Count).addComponent<kv::Text>();
        at(p, KillComboChild::Grade).addComponent<kv::Text>();
        p.addComponent<kv::Animator>();
        panel = &p;
        combo = &f.gm->gameObject().addComponent<countKilled>();
        combo->killingPanel = &p;
        f.engine->awakePending();
        f.frames(1);
    }
    // A frame runs after each kill, so the panel texts are up to date when this returns.
    void kills(int n) {
        for (int i = 0; i < n; ++i) {
            combo->kill();
            f.frames(1);
        }
    }
    std::string count() const { return at(*panel, KillComboChild::Count).getComponent<kv::Text>()->text; }
    std::string grade() const { return at(*panel, KillComboChild::Grade).getComponent<kv::Text>()->text; }
};
}  // namespace

TEST(KillCombo, FourKillsWaitForTheFifthHoweverLongTheGap) {
    Combo c;
    c.kills(4);
    EXPECT_FALSE(c.panel->activeSelf());
    c.f.frames(600);  // ten seconds
    EXPECT_EQ(c.combo->countKilling, 4);
    c.kills(1);
    EXPECT_TRUE(c.panel->activeSelf());
    EXPECT_EQ(c.count(), "5x Crushed!");
    EXPECT_EQ(c.grade(), "Cool!");
}

TEST(KillCombo, GradesHoldBetweenBandsAndTheComboEndsAfterItsTimer) {
    Combo c;
    const std::pair<int, const char*> steps[] = {{5, "Cool!"}, {9, "Cool!"}, {10, "Awesome!"}, {14, "Awesome!"},
                                                 {15, "Fantastic!!"}, {20, "Legendary!!!"}, {30, "Zembrax!!!!"}};
    int made = 0;
    // The totals are cumulative, so only the difference is added: after 5 kills, the step to 9
    // makes 4 more.
    for (auto [total, grade] : steps) {
        c.kills(total - made);
        made = total;
        EXPECT_EQ(c.grade(), grade) << total;
    }
    c.f.frames(80);  // 1.2 s without a kill
    EXPECT_FALSE(c.panel->activeSelf());
    EXPECT_EQ(c.combo->countKilling, 0);
}

TEST(NoticeStrip, StacksDownwardsAndEachNoticeLivesFiveSeconds) {
    MotorFixture f;
    auto& stripObject = f.engine->create("Strip");
    auto& strip = stripObject.addComponent<ListNotifiationsHorizontal>();
    strip.notificationEnemies = plainNotice();
    strip.maxList = 3;
    f.engine->awakePending();
    f.frames(1);
    std::vector<kv::Ref<kv::GameObject>> made;
    for (int i = 0; i < 3; ++i) {
        strip.CloneUiInformation();
        // The newest notice sits at the front of the list. The reference turns false once its
        // object is destroyed, which the checks below rely on.
        made.push_back(strip.listNotif.front());
        f.frames(6);
    }
    // The template's own height of -30 is the first slot, and each further slot lies 70 lower.
    EXPECT_FLOAT_EQ(made[0]->transform().localPosition().y, -30);
    EXPECT_FLOAT_EQ(made[1]->transform().localPosition().y, -100);
    EXPECT_FLOAT_EQ(made[2]->transform().localPosition().y, -170);
    EXPECT_EQ(made[0]->name, "Notice0");
    EXPECT_EQ(made[2]->name, "Notice2");
    EXPECT_EQ(made[0]->parent(), &stripObject);
    // A fourth while three exist starts again at the top.
    strip.CloneUiInformation();
    EXPECT_FLOAT_EQ(strip.listNotif.front()->transform().localPosition().y, -30);
    EXPECT_EQ(strip.listCount, 0);
    // The loop above ran 18 frames after the first notice, so this brings its age to 298 frames,
    // just short of five seconds. Four more make 302 and it is gone, while the third, made 12
    // frames later, is at 290 and goes within the next 20.
    f.frames(300 - 18 - 2);
    EXPECT_TRUE(made[0]);
    f.frames(4);
    EXPECT_FALSE(made[0]) << "five seconds after it appeared";
    EXPECT_TRUE(made[2]);
    f.frames(20);
    EXPECT_FALSE(made[2]);
}
