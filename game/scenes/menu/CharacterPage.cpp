#include "game/meta/Roster.hpp"
#include "game/meta/RosterTurnPad.hpp"
#include "game/scenes/menu/MenuParts.hpp"
#include "game/state/SceneNames.hpp"

namespace korvane::menu {

namespace {
constexpr glm::vec4 kRobotColour[3] = {{0.88f, 0.22f, 0.2f, 1}, {0.2f, 0.5f, 0.92f, 1}, {0.3f, 0.75f, 0.32f, 1}};
const char* kFirstUpgrade[3] = {"- Upgrade Rade Rodu To level 2\n- Shoulder cannon",
                                "- Upgrade Revi Rozu To level 2\n- Shoulder cannon",
                                "- Upgrade Vaze Dudi To level 2\n- Shoulder cannon"};
const char* kAbout[3] = {"Steady all-rounder", "Fast fire, hot shots", "Heavy hitter"};

template <class F>
std::function<void()> on(SelectCharacter& r, F f) {
    kv::Ref<SelectCharacter> ref = r;
    return [ref, f] {
        if (auto* p = ref.get()) f(*p);
    };
}

// A card: 0 selection marker, 1 portrait, 2 lock icon, then the name; pressing it selects.
kv::GameObject& card(kv::Engine& e, kv::GameObject* parent, int i, SelectCharacter& roster) {
    const std::string name(roster::kRobots[size_t(i)].name);
    kv::Button& b = button(e, parent, {.name = "Card" + std::to_string(i), .caption = "", .anchor = {0.5f, 0},
                                       .size = {190, 128}, .position = {-340.0f + 205.0f * float(i), 86},
                                       .color = kCard, .onClick = KORVANE_BIND_ARG(roster, selectCharacter, i)});
    kv::GameObject& o = b.gameObject();
    o.child(0)->setActive(false);  // the empty caption
    kv::GameObject& marker = menu::node(e, &o, "Marker", {0.5f, 0.5f}, {198, 136});
    ui::image(marker, ui::kAccent);
    marker.getComponent<kv::UiRect>()->raycastTarget = false;
    kv::GameObject& portrait = menu::node(e, &o, "Portrait", {0.5f, 0.5f}, {182, 120});
    ui::image(portrait, kRobotColour[i]);
    kv::GameObject& lock = menu::node(e, &o, "Lock", {0.5f, 0.5f}, {182, 40}, {0, 4});
    ui::image(lock, {0, 0, 0, 0.7f});
    menu::label(e, &lock, "Caption", "LOCKED", kSmallText, {0.5f, 0.5f}, {182, 40});
    lock.setActive(false);
    menu::label(e, &o, "Name", name, kBodyText, {0.5f, 0}, {182, 34}, {0, 22});
    // The marker must be child 0 and the portrait child 1: the caption moves behind them.
    o.child(0)->setSiblingIndex(3);
    return o;
}

// A detail panel: 0 lock cover, 1 upgrade panel (0 price, 1 unit, 2 buy, 3 description), then
// the robot's name and line.
kv::GameObject& detail(kv::Engine& e, kv::GameObject* parent, int i, SelectCharacter& roster) {
    const roster::Robot& robot = roster::kRobots[size_t(i)];
    kv::GameObject& d = panel(e, parent, {.name = "Detail" + std::to_string(i), .anchor = {1, 0.5f},
                                          .size = {430, 360}, .position = {-245, 90}});
    kv::GameObject& lock = ui::fill(e, &d, "LockCover");
    if (i > 0) {
        menu::label(e, &lock, "Locked", "LOCKED", kTitleText, {0.5f, 0.5f}, {400, 50}, {0, 40}, kv::TextAlign::MiddleCenter,
                  ui::kBad);
        menu::label(e, &lock, "Price", std::to_string(robot.unlockPrice) + " Battery", kBodyText, {0.5f, 0.5f},
                  {400, 36}, {0, -8}, kv::TextAlign::MiddleCenter, ui::kAccent);
        menu::label(e, &lock, "Free", "or free at level " + std::to_string(robot.freeAtLevel), kSmallText,
                  {0.5f, 0.5f}, {400, 30}, {0, -44}, kv::TextAlign::MiddleCenter, kDim);
        button(e, &lock, {.name = "Unlock", .caption = "UNLOCK", .anchor = {0.5f, 0}, .size = {260, 72},
                          .position = {0, 60}, .color = ui::kAccent, .onClick = KORVANE_BIND(roster, buyConfirmation)});
    } else {
        lock.setActive(false);
    }
    kv::GameObject& up = ui::fill(e, &d, "Upgrade");
    menu::label(e, &up, "Price", std::to_string(robot.upgradePrice[0]), kTitleText, {0.5f, 0}, {200, 50}, {-50, 148},
              kv::TextAlign::MiddleRight, ui::kAccent);
    menu::label(e, &up, "Unit", "Battery", kBodyText, {0.5f, 0}, {160, 50}, {140, 146}, kv::TextAlign::MiddleLeft, kDim);
    button(e, &up, {.name = "Buy", .caption = "UPGRADE", .anchor = {0.5f, 0}, .size = {260, 72}, .position = {0, 60},
                    .color = ui::kGood, .onClick = KORVANE_BIND_ARG(roster, UpgradeCharacter, i + 1)});
    kv::Text& text = menu::label(e, &up, "Description", kFirstUpgrade[i], kBodyText, {0.5f, 0.5f}, {390, 90}, {0, 45});
    text.bold = false;
    up.setActive(false);
    menu::label(e, &d, "Name", std::string(robot.name), kTitleText, {0.5f, 1}, {400, 50}, {0, -40});
    menu::label(e, &d, "About", kAbout[i], kSmallText, {0.5f, 1}, {400, 30}, {0, -80}, kv::TextAlign::MiddleCenter, kDim);
    return d;
}
}  // namespace

void buildCharacterPage(kv::Engine& e, kv::GameObject& page, MenuComponents& m) {
    kv::GameObject& c = pageContent(page);
    SelectCharacter& roster = m.roster;
    // The stage: a press and drag here turns the robot standing behind it.
    kv::GameObject& stage = menu::node(e, &c, "ModelStage", {0.5f, 0.5f}, {460, 380}, {-110, 60});
    stage.addComponent<RosterTurnPad>().roster = roster;
    menu::label(e, &stage, "Hint", "drag to turn", kSmallText, {0.5f, 1}, {300, 30}, {0, -16}, kv::TextAlign::MiddleCenter,
              kDim);

    // The fitted parts: arms, shoulder cannon, heavy arms.
    kv::GameObject& levels = menu::node(e, &c, "LevelIndicator", {0.5f, 0.5f}, {620, 36}, {-110, -150});
    levels.setTag(tags::Level);
    const char* parts[3] = {"ARM GUNS", "SHOULDER CANNON", "HEAVY GUNS"};
    for (int p = 0; p < 3; ++p) {
        kv::GameObject& pip = menu::node(e, &levels, parts[p], {0.5f, 0.5f}, {200, 36}, {-206.0f + 206.0f * float(p), 0});
        ui::image(pip, {ui::kAccent.r, ui::kAccent.g, ui::kAccent.b, 0.85f});
        menu::label(e, &pip, "Caption", parts[p], kSmallText, {0.5f, 0.5f}, {200, 36}, {0, 0}, kv::TextAlign::MiddleCenter,
                  {0.1f, 0.1f, 0.12f, 1})
            .shadow = false;
        pip.setActive(false);
    }

    for (int i = 0; i < 3; ++i) roster.addedCharacterList.push_back(card(e, &c, i, roster));
    kv::GameObject& details = ui::fill(e, &c, "Details");
    details.getComponent<kv::UiRect>()->raycastTarget = false;
    for (int i = 0; i < 3; ++i) roster.characterDetail.push_back(detail(e, &details, i, roster));
    roster.Details = details;
}

}  // namespace korvane::menu
