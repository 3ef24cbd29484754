/*
 * Builds the whole menu scene in one pass: the stage with camera, lights and stand, the menu's
 * components, then the canvas with its layers, and the sounds. buildGameMenu gathers the
 * components in a MenuComponents value and hands it to the builders, which bind clicks to them and
 * store in their fields the controls they work on. The layers are siblings under one canvas root,
 * later ones drawn over earlier ones. The Back key reads the same order, so moving a build call
 * changes both what covers what and what Escape presses.
 */
#include <glm/gtc/quaternion.hpp>

#include "game/common/GameMixer.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/scenes/menu/BackKey.hpp"
#include "game/scenes/menu/BackKey.hpp"
#include "game/scenes/menu/MenuParts.hpp"
#include "game/scenes/menu/RosterModels.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/anim/ShowHideAnimation.hpp"
#include "platform/audio/AudioSource.hpp"
#include "game/audio/GameClips.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/ui/ButtonNavigator.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane {

namespace {
using namespace menu;

struct MenuTuning {
    glm::vec4 sky{0.1f, 0.13f, 0.22f, 1};
    glm::vec3 cameraAt{0, 0.7f, -10.5f};
    // In degrees, tilting the view down. Over the 10.5 units to z = 0 the line of sight drops 10.5
    // * tan(6°), about 1.1, and arrives at y = -0.4, close to the stand at -0.25. Moving the
    // camera back without changing the pitch lowers that point.
    float cameraPitch = 6;
    glm::vec3 stand{-0.85f, -0.25f, 0};  // where the roster's robots stand: left of the detail panel
    float musicVolume = 0.35f;
};

void buildStage(kv::Engine& e, const MenuTuning& tune) {
    kv::GameObject& cam = e.create("Main Camera");
    cam.setTag(tags::MainCamera);
    cam.transform().setLocalPosition(tune.cameraAt);
    // glm::quat takes Euler angles in radians, so the degrees are converted first, here and for
    // both lights.
    cam.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(tune.cameraPitch, 0, 0))));
    auto& camera = cam.addComponent<kv::Camera>();
    camera.backgroundColor = tune.sky;
    camera.fieldOfView = 30;
    kv::GameObject& sun = e.create("Sun");
    sun.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(40, 200, 0))));
    sun.addComponent<kv::Light>().intensity = 1.15f;
    // Its yaw of 20 is the sun's 200 turned by 180, so this weaker, bluish light comes from the
    // opposite side and softens what the sun leaves dark.
    kv::GameObject& fill = e.create("Fill");
    fill.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(20, 20, 0))));
    auto& f = fill.addComponent<kv::Light>();
    f.color = {0.5f, 0.6f, 1.0f, 1};
    f.intensity = 0.45f;
    // A static setting, not part of any object made here, so the menu sets it itself and does not
    // depend on what another scene left in it.
    kv::RenderSettings::fogEnabled = false;

    // An object without a mesh marks the place by name. The plate and the ring are positioned from
    // the same tune.stand, so one value moves all three together.
    kv::GameObject& stand = e.create(std::string(names::PlayerPosition));
    stand.transform().setLocalPosition(tune.stand);
    auto plate = kit::material("StandPlate", {0.24f, 0.28f, 0.4f});
    auto ring = kit::material("StandRing", {0.4f, 0.95f, 1.0f}, "Unlit");
    kit::part(e, {.parent = nullptr, .name = "Stand", .mesh = kv::Mesh::Cylinder,
                  .position = tune.stand + glm::vec3(0, -1.0f, 0), .scale = {2.6f, 0.12f, 2.6f}, .material = plate});
    // The ring is 0.2 wider than the plate and sits 0.05 lower, so it shows as a bright rim around
    // the plate's foot.
    kit::part(e, {.parent = nullptr, .name = "StandRing", .mesh = kv::Mesh::Cylinder,
                  .position = tune.stand + glm::vec3(0, -1.05f, 0), .scale = {2.8f, 0.08f, 2.8f}, .material = ring});
}

// Returns the RANK button because it is made without a click; buildGameMenu passes it on to
// buildLeaderboardPanel. The battery, best and level texts go to the home component and hold only
// starting values here.
kv::Button& buildTopBar(kv::Engine& e, kv::GameObject* root, MenuComponents& m) {
    // The bar is as tall as its buttons need, with a little room around them.
    const float height = kThumbHeight + 12;
    // 2400 is well over the 1280 reference width, so the strip still reaches both edges of a wider
    // screen. Its height is 76 + 12 = 88, and the offset of -44, half of that, brings its top edge
    // level with the screen's.
    kv::GameObject& bar = ui::node(e, {.parent = root, .name = "TopBar", .anchor = {0.5f, 1}, .size = {2400, height},
                                       .offset = {0, -height / 2}});
    ui::image(bar, {0.04f, 0.05f, 0.09f, 0.85f});
    kv::GameObject& left = ui::node(e, {.parent = root, .name = "Stats", .anchor = {0, 1}, .size = {560, height},
                                        .offset = {24, -height / 2}, .pivot = {0, 0.5f}});
    ui::image(ui::node(e, {.parent = &left, .name = "BatteryIcon", .anchor = {0, 0.5f}, .size = {20, 34},
                           .offset = {14, 0}}), ui::kAccent);
    m.home.coinsTextUI = ui::label(e, {.parent = &left, .name = "Battery", .text = "0", .fontSize = kBodyText,
                                       .anchor = {0, 0.5f}, .size = {150, 40}, .offset = {110, 0},
                                       .align = kv::TextAlign::MiddleLeft, .color = ui::kAccent});
    ui::label(e, {.parent = &left, .name = "BestCaption", .text = "BEST", .fontSize = kSmallText, .anchor = {0, 0.5f},
                  .size = {70, 40}, .offset = {230, 0}, .align = kv::TextAlign::MiddleLeft, .color = kDim});
    m.home.distanceTextUI = ui::label(e, {.parent = &left, .name = "Best", .text = "0m", .fontSize = kBodyText,
                                          .anchor = {0, 0.5f}, .size = {120, 40}, .offset = {330, 0},
                                          .align = kv::TextAlign::MiddleLeft});
    ui::label(e, {.parent = &left, .name = "LastCaption", .text = "LEVEL", .fontSize = kSmallText, .anchor = {0, 0.5f},
                  .size = {80, 40}, .offset = {430, 0}, .align = kv::TextAlign::MiddleLeft, .color = kDim});
    m.home.lastLevel = ui::label(e, {.parent = &left, .name = "Last", .text = "0", .fontSize = kBodyText,
                                     .anchor = {0, 0.5f}, .size = {60, 40}, .offset = {510, 0},
                                     .align = kv::TextAlign::MiddleLeft});

    // Right: the pages that come with later updates keep their places beside settings.
    kv::GameObject& right = ui::node(e, {.parent = root, .name = "Services", .anchor = {1, 1}, .size = {640, height},
                                         .offset = {-12, -height / 2}, .pivot = {1, 0.5f}});
    // The row is measured leftwards from the right edge. Three buttons 140 wide have centres 150
    // apart, which leaves 10 between them; SETTINGS is 150 wide, so its left edge at -155 leaves 5
    // to SHOP's right edge at -160.
    kv::Button& rank = button(e, &right, {.name = "Leaderboard", .caption = "RANK", .anchor = {1, 0.5f},
                                          .size = {140, kThumbHeight}, .position = {-530, 0}, .color = ui::kPanel,
                                          .fontSize = 24});
    button(e, &right, {.name = "Chests", .caption = "CHESTS", .anchor = {1, 0.5f}, .size = {140, kThumbHeight},
                       .position = {-380, 0}, .color = ui::kPanel, .onClick = KORVANE_BIND(m.panels, openChests), .fontSize = 24});
    button(e, &right, {.name = "Shop", .caption = "SHOP", .anchor = {1, 0.5f}, .size = {140, kThumbHeight},
                       .position = {-230, 0}, .color = ui::kPanel, .onClick = KORVANE_BIND(m.panels, openShop), .fontSize = 24});
    button(e, &right, {.name = "Settings", .caption = "SETTINGS", .anchor = {1, 0.5f}, .size = {150, kThumbHeight},
                       .position = {-80, 0}, .color = ui::kPanel, .onClick = KORVANE_BIND(m.pages, settingsMenuShow), .fontSize = 24});
    return rank;
}

// Makes a group of home controls that shrinks to nothing on its animator's Hide parameter and
// comes back on Show.
kv::GameObject& sidePanel(kv::Engine& e, kv::GameObject* root, const char* name, glm::vec2 anchor, glm::vec2 size,
                          glm::vec2 position) {
    kv::GameObject& side = ui::node(e, {.parent = root, .name = name, .anchor = anchor, .size = size,
                                        .offset = position});
    // The group's own rectangle lets the pointer through to what lies behind it. The buttons on it
    // have rectangles of their own and can still be pressed.
    side.getComponent<kv::UiRect>()->raycastTarget = false;
    side.addComponent<kv::Animator>();
    auto& slide = side.addComponent<kv::ShowHideAnimation>();
    slide.showParameters = {std::string(params::Show)};
    slide.hideParameters = {std::string(params::Hide)};
    slide.startShown = true;
    slide.hiddenScale = 0.0f;
    return side;
}

void buildLeftSide(kv::Engine& e, kv::GameObject& side, MenuComponents& m) {
    struct Entry {
        const char* name;
        const char* caption;
        ClickBinding onClick;
        glm::vec4 color;
    };
    Entry entries[] = {
        {"Robots", "ROBOTS", KORVANE_BIND(m.pages, characterPageShow), ui::kCool},
        {"Levels", "LEVELS", KORVANE_BIND(m.pages, levelPageShow), ui::kCool},
        {"Tutorial", "TUTORIAL", KORVANE_BIND(m.loading, getTutorialButton), ui::kAccent},
    };
    // The centres come out at 140, 52 and -36. A step of 88 leaves 12 between buttons 76 high, so
    // a taller thumb height needs a larger step.
    float y = 140;
    // Taken by non-const reference because each binding is moved into its button; the table can't
    // be used again after this loop.
    for (Entry& en : entries) {
        button(e, &side, {.name = en.name, .caption = en.caption, .anchor = {0.5f, 0.5f}, .size = {230, kThumbHeight},
                          .position = {0, y}, .color = en.color, .onClick = std::move(en.onClick)});
        y -= 88;
    }
}

void buildRightSide(kv::Engine& e, kv::GameObject& side, MenuComponents& m) {
    // The player's name card: the name comes with the account, which comes with the online update.
    // Tall enough for a thumb's OK at the smallest screen, in the room between PLAY and the robot's
    // card above.
    kv::GameObject& name = panel(e, &side, {.name = "NameEntry", .anchor = {0.5f, 0}, .size = {300, 136},
                                            .position = {0, 188}, .color = kCardDark});
    ui::label(e, {.parent = &name, .name = "Caption", .text = "PLAYER NAME", .fontSize = kSmallText,
                  .anchor = {0.5f, 1}, .size = {280, 30}, .offset = {0, -20}, .align = kv::TextAlign::MiddleCenter,
                  .color = kDim});
    buildNameEntry(e, name);
    m.scenes.nameEntryPanel = name;
    // This text lies inside the name card's area: its centre is at 160 and the card runs from 120
    // to 256. It starts empty, so nothing overlaps until a name is written, and the scenes
    // component holds both.
    m.scenes.playerNameText = ui::label(e, {.parent = &side, .name = "PlayerName", .text = "", .fontSize = kBodyText,
                                            .anchor = {0.5f, 0}, .size = {300, 40}, .offset = {0, 160}});

    // PLAY ends at y = 58 + 48 = 106 and the name card starts at 188 - 68 = 120, so 14 is all the
    // room between them. Making either one taller means moving the other.
    kv::GameObject& play = button(e, &side, {.name = "Play", .caption = "PLAY", .anchor = {0.5f, 0}, .size = {300, 96},
                                             .position = {0, 58}, .color = ui::kGood, .onClick = KORVANE_BIND(m.roster, SelectButton),
                                             .fontSize = 44})
                               .gameObject();
    // A ButtonDesc carries one binding, so the second operation can be added only once the button
    // exists.
    alsoBind(*play.getComponent<kv::Button>(), KORVANE_BIND(m.home, CountPlayButton));
    play.addComponent<kv::PulseAnimation>().amplitude = 0.03f;
    m.roster.buttonPlay = play;
}

void buildDialogs(kv::Engine& e, kv::GameObject* root, MenuComponents& m) {
    // The first button has to be the one that changes nothing, because Escape presses the first
    // button of a dialog. Swapping the two here would make Escape buy the robot. The tutorial
    // dialog below follows the same order.
    kv::GameObject& confirm = dialog(e, root, {.name = "Confirmation", .first = "Back", .second = "Buy",
                                               .firstClick = KORVANE_BIND(m.roster, CancelConfirmation),
                                               .secondClick = KORVANE_BIND(m.roster, BuyIt)});
    m.roster.uiConfirmation = confirm;

    // The unlocked dialog: 0 message, 1 and 2 the pictures of the two robots that unlock.
    kv::GameObject& unlocked = ui::fill(e, root, "Unlocked");
    ui::image(unlocked, {0, 0, 0, 0.6f});
    kv::GameObject& box = panel(e, &unlocked, {.name = "Message", .size = {640, 380}, .color = kCardDark});
    ui::label(e, {.parent = &box, .name = "Text", .text = "", .fontSize = kTitleText, .anchor = {0.5f, 1},
                  .size = {600, 60}, .offset = {0, -50}, .align = kv::TextAlign::MiddleCenter, .color = ui::kAccent});
    const char* names[2] = {"REVI ROZU", "VAZE DUDI"};
    const glm::vec4 colours[2] = {{0.2f, 0.5f, 0.92f, 1}, {0.3f, 0.75f, 0.32f, 1}};
    // i = 0 stands for the roster's robot 1, since robot 0 needs no unlocking; names and colours
    // are listed from the second robot on. Both pictures share one spot, so if both were shown the
    // second would cover the first.
    for (int i = 0; i < 2; ++i) {
        kv::GameObject& picture = ui::node(e, {.parent = &unlocked, .name = i == 0 ? "ReviPicture" : "VazePicture",
                                               .anchor = {0.5f, 0.5f}, .size = {260, 120}, .offset = {0, 10}});
        ui::image(picture, colours[i]);
        ui::label(e, {.parent = &picture, .name = "Name", .text = names[i], .fontSize = kTitleText,
                      .anchor = {0.5f, 0.5f}, .size = {260, 60}});
    }
    // This layer is not made by dialog(), so its way back is registered by hand; without it Escape
    // would act on a layer underneath. The button is made last and becomes child 3, which keeps
    // the message and the pictures at 0 to 2.
    backOn(unlocked, &button(e, &unlocked, {.name = "Close", .caption = "GREAT!", .size = {240, kThumbHeight},
                                            .position = {0, -120}, .color = ui::kGood,
                                            .onClick = KORVANE_BIND(m.roster, hideUiUnlocked)}));
    m.roster.uiUnlocked = unlocked;

    kv::GameObject& tutorial = dialog(e, root, {.name = "TutorialConfirmation", .first = "CANCEL", .second = "PLAY",
                                                .firstClick = KORVANE_BIND(m.loading, CancelTutorialButton),
                                                .secondClick = KORVANE_BIND(m.loading, goTutorial)});
    // dialogText returns a pointer, so the text is set only when the dialog has one.
    if (kv::Text* t = dialogText(tutorial)) t->text = "Play the tutorial?\nIt teaches jumping, firing and the ultimate.";
    m.loading.UIConfirmationTutorial = tutorial;
}

void buildLoading(kv::Engine& e, kv::GameObject* root, LoadingBarScript& loading) {
    kv::GameObject& screen = ui::fill(e, root, "Loading");
    ui::image(screen, {0.04f, 0.05f, 0.1f, 1});
    screen.addComponent<kv::Animator>();
    ui::label(e, {.parent = &screen, .name = "Title", .text = "LOADING", .fontSize = 64, .anchor = {0.5f, 0.5f},
                  .size = {800, 90}, .offset = {0, 90}, .align = kv::TextAlign::MiddleCenter, .color = ui::kAccent});
    ui::label(e, {.parent = &screen, .name = "Tip", .text = "Tip: press jump again in the air for a second jump.",
                  .fontSize = kBodyText, .anchor = {0.5f, 0.5f}, .size = {1000, 40}, .offset = {0, 20}})
        .bold = false;
    kv::GameObject& bar = ui::node(e, {.parent = &screen, .name = "Bar", .anchor = {0.5f, 0.5f}, .size = {720, 30},
                                       .offset = {0, -60}});
    auto& slider = bar.addComponent<kv::Slider>();
    // Without input and without a handle the slider is a plain progress bar, filled through the
    // reference the loading component gets.
    slider.interactable = false;
    slider.handleSize = 0;
    loading.sliderBar = slider;
    loading.loadingText = ui::label(e, {.parent = &screen, .name = "Percent", .text = "0 %", .fontSize = kBodyText,
                                        .anchor = {0.5f, 0.5f}, .size = {300, 40}, .offset = {0, -110}});
    loading.loadingBackground = screen;
    // The null button matters. pressBack keeps the last BackButton it meets, and this one, having
    // no button, ends the key press with nothing done. With no BackButton here at all, the walk
    // would keep one from an earlier layer and press a button hidden behind the loading screen.
    backOn(screen, nullptr);
}

void buildSounds(kv::Engine& e, LoadingBarScript& loading) {
    const kv::ClipLibrary& library = gameClips();
    auto& music = e.create("MenuMusic").addComponent<kv::AudioSource>();
    music.clip = library.clip(clips::MUSIC_GAMEOVER);
    music.loop = true;
    // Music and effects go to separate mixer outputs, so the level of one can change without the
    // other.
    music.output = &gameMixer().music();
    loading.backsound = music;
    auto& start = e.create("StartGameSound").addComponent<kv::AudioSource>();
    start.clip = library.clip(clips::NOTIFY);
    // Keeps the sound from playing as the menu opens; the loading component gets the source to
    // play later.
    start.playOnAwake = false;
    start.output = &gameMixer().effects();
    loading.startGameSound = start;
}
}  // namespace

void buildGameMenu(kv::Engine& e) {
    const MenuTuning tune;
    buildStage(e, tune);
    makeChestTimers(e);

    kv::GameObject& menuObject = e.create(std::string(names::GameManager));
    // The braces fill MenuComponents in the order of its fields, so a new component must be added
    // at its field's position. Six components share the GameManager object; the leaderboard and
    // the account have objects of their own. m ends with this function, so whatever is needed
    // later has to be stored in the components.
    MenuComponents m{menuObject.addComponent<SettingsMenu>(), menuObject.addComponent<LoadingBarScript>(),
                     menuObject.addComponent<SceneManagement>(), menuObject.addComponent<SavingData>(),
                     menuObject.addComponent<SelectCharacter>(), menuObject.addComponent<MetaPanels>(),
                     e.create("Leaderboard").addComponent<LeaderboardManager>(),
                     e.create("Account").addComponent<Create_Account>()};
    m.roster.GameManager = menuObject;
    const auto models = rosterModels::make(robots::RobotLook::make());
    m.roster.characterDisplay.assign(models.begin(), models.end());

    kv::GameObject& root = ui::canvas(e, "MenuCanvas");
    m.loading.menuRoot = root;
    kv::Button& rankButton = buildTopBar(e, &root, m);

    // The three pages share the middle; the switcher orders them.
    kv::GameObject& pages = ui::fill(e, &root, "Pages");
    // This node fills the screen and lies over the top bar, which was made before it. Were it a
    // raycast target, it would take the presses meant for the bar's buttons.
    pages.getComponent<kv::UiRect>()->raycastTarget = false;
    // Only the character page starts shown, so the menu opens on the robots.
    kv::GameObject& levelPage = page(e, &pages, "LevelPage", false);
    kv::GameObject& settingsPanel = page(e, &pages, "SettingsPanel", false);
    kv::GameObject& characterPage = page(e, &pages, "CharacterPage", true);
    buildLevelPage(e, levelPage, m);
    buildSettingsPanel(e, settingsPanel, m);
    buildCharacterPage(e, characterPage, m);
    // The SETTINGS button was bound before these fields were set. That works because a bound
    // operation runs on the press, by which time the build is over.
    m.pages.levelPage = levelPage;
    m.pages.settingsPanel = settingsPanel;
    m.pages.characterPage = characterPage;

    kv::GameObject& left = sidePanel(e, &root, "LeftSide", {0, 0.5f}, {250, 400}, {145, 20});
    buildLeftSide(e, left, m);
    kv::GameObject& right = sidePanel(e, &root, "RightSide", {1, 0}, {320, 220}, {-190, 110});
    buildRightSide(e, right, m);
    m.loading.leftSideUi = left;
    m.loading.rightSideUi = right;
    // The side controls that step aside while the settings are open.
    m.pages.animm = left.getComponent<kv::Animator>();
    // The right side is handed over as an object and the left as its animator, though sidePanel
    // gives both the same animator and show-and-hide parts.
    m.pages.TYESS = right;

    // From here on the order of calls is the stacking order. Dialogs and panels come after the
    // pages and the side groups so that they cover them, and pressBack then finds them as the
    // topmost layer while they show.
    buildDialogs(e, &root, m);
    buildShopPanel(e, &root, m);
    buildChestsPanel(e, &root, m);
    buildCrownPanel(e, &root, m);
    buildRatePrompt(e, &root);
    // Takes the RANK button that buildTopBar made without a click.
    buildLeaderboardPanel(e, &root, m, rankButton);
    buildAccountPanel(e, &root, m);  // over the ranking: the ranking waits for the name it asks
    buildOnlineWatch(e, &root, m);
    // Comes after the panels, so the loading screen hides all of them and its empty BackButton
    // overrules theirs.
    buildLoading(e, &root, m.loading);
    buildSounds(e, m.loading);
    kv::GameObject& cover = fade(e, &root, 0.3f);
    // The cover is made last and lies over everything, the loading screen included. Setting
    // FadeOut at once makes the menu open by being revealed, in 0.3 instead of the default 0.5.
    cover.getComponent<kv::Animator>()->setBool(params::FadeOut, true);

    // Arrows or the pad move between buttons, Enter or A presses, Escape or B goes back.
    auto& nav = root.addComponent<kv::ButtonNavigator>();
    // The handler outlives this function, so it captures a Ref and asks it for the object on each
    // press; once the canvas is gone the press does nothing.
    kv::Ref<kv::GameObject> menuRoot = root;
    nav.onBack = [menuRoot] {
        kv::UiSystem* ui = kv::UiSystem::current();
        // An open dropdown list takes the key first. With a list open on a page, one Escape closes
        // the list and leaves the page as it is, and the next one presses the page's way back.
        // Without a current UiSystem there is no list to ask for, and pressBack makes its own
        // check before clicking.
        if (kv::Dropdown* list = ui ? ui->openDropdown() : nullptr) return list->hide();
        if (kv::GameObject* r = menuRoot.get()) pressBack(*r);
    };
}

}  // namespace korvane
