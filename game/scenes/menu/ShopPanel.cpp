/*
 * Builds the menu's boost shop as a hidden tree of UI nodes and wires it to a Boostbuy component
 * on the tree's root. A table of cards drives the five items: each entry is turned into a panel
 * whose count label is stored back in the shop and whose button calls one of the shop's purchase
 * methods. The battery label, the two robot chips and the purchase flourish are handed to the same
 * component, which works on them later. Closing goes through the menu's panels component, which
 * also receives the finished root.
 */
#include "game/audio/GameClips.hpp"
#include "game/common/GameMixer.hpp"
#include "game/meta/Boostbuy.hpp"
#include "game/meta/RewardFlourish.hpp"
#include "game/meta/Roster.hpp"
#include "game/scenes/menu/BackKey.hpp"
#include "game/scenes/menu/MenuParts.hpp"
#include "platform/audio/AudioSource.hpp"

namespace korvane::menu {

namespace {
struct ShopCard {
    const char* name;
    const char* caption;
    const char* blurb;
    Boostbuy::Item item;
    glm::vec4 color;
    // Pointer to member: says which of the shop's label refs the card fills, so one function can
    // serve all five items.
    kv::Ref<kv::Text> Boostbuy::*count;
    ClickBinding buy;
};

// A card: 0 the swatch, 1 the name, 2 the blurb, 3 the owned count, 4 the buy button.
void card(kv::Engine& e, kv::GameObject& box, Boostbuy& shop, ShopCard c, float x) {
    kv::GameObject& o = panel(e, &box, {.name = c.name, .size = {164, 300}, .position = {x, -20}, .color = kCardDark});
    ui::image(ui::node(e, {.parent = &o, .name = "Swatch", .anchor = {0.5f, 1}, .size = {64, 64},
                           .offset = {0, -52}}), c.color);
    ui::label(e, {.parent = &o, .name = "Name", .text = c.caption, .fontSize = kBodyText, .anchor = {0.5f, 1},
                  .size = {160, 36}, .offset = {0, -108}});
    ui::label(e, {.parent = &o, .name = "Blurb", .text = c.blurb, .fontSize = kSmallText, .anchor = {0.5f, 1},
                  .size = {160, 30}, .offset = {0, -138}, .align = kv::TextAlign::MiddleCenter, .color = kDim})
        .bold = false;
    // Parsed as shop.*(c.count), so the new label lands in the member the table entry names:
    // &Boostbuy::wing makes this shop.wing. The "0" is only the starting text; no saved count is
    // read here.
    shop.*c.count = ui::label(e, {.parent = &o, .name = "Owned", .text = "0", .fontSize = kTitleText,
                                  .anchor = {0.5f, 0.5f}, .size = {160, 50}, .offset = {0, -30},
                                  .align = kv::TextAlign::MiddleCenter, .color = ui::kAccent});
    // The caption is the item's own price, so changing the item's constant changes the button too.
    // The binding can be moved out because c is this function's own copy.
    button(e, &o, {.name = "Buy", .caption = std::to_string(c.item.price), .anchor = {0.5f, 0}, .size = {140, kThumbHeight},
                   .position = {0, 52}, .color = ui::kGood, .onClick = std::move(c.buy), .fontSize = 26});
}
}  // namespace

void buildShopPanel(kv::Engine& e, kv::GameObject* root, MenuComponents& m) {
    kv::GameObject& shade = ui::fill(e, root, "ShopPanel");
    ui::image(shade, {0, 0, 0, 0.6f});
    auto& shop = shade.addComponent<Boostbuy>();
    shop.GameManager = m.pages.gameObject();
    kv::GameObject& box = panel(e, &shade, {.name = "ShopBox", .size = {960, 520}, .position = {0, -20}});
    ui::label(e, {.parent = &box, .name = "Title", .text = "BOOST SHOP", .fontSize = kTitleText, .anchor = {0.5f, 1},
                  .size = {600, 50}, .offset = {0, -40}});
    ui::label(e, {.parent = &box, .name = "BatteryCaption", .text = "BATTERY", .fontSize = kSmallText,
                  .anchor = {0.5f, 1}, .size = {140, 36}, .offset = {-80, -86}, .align = kv::TextAlign::MiddleRight,
                  .color = kDim});
    shop.coin = ui::label(e, {.parent = &box, .name = "Battery", .text = "0", .fontSize = kBodyText,
                              .anchor = {0.5f, 1}, .size = {200, 36}, .offset = {110, -86},
                              .align = kv::TextAlign::MiddleLeft, .color = ui::kAccent});

    // In each entry the item, the label member and the purchase method must belong together. A
    // mismatch still compiles, and would show one item's price or count on another's card.
    ShopCard cards[] = {
        {"BoostCard", "BOOST", "speed + shield", Boostbuy::kBoost, {0.98f, 0.55f, 0.15f, 1}, &Boostbuy::boost,
         KORVANE_BIND(shop, Buy)},
        {"WingCard", "WING", "a flight", Boostbuy::kWing, {0.55f, 0.85f, 1.0f, 1}, &Boostbuy::wing,
         KORVANE_BIND(shop, BuyWing)},
        {"ThunderCard", "THUNDER", "one ultimate", Boostbuy::kThunder, {0.7f, 0.5f, 1.0f, 1}, &Boostbuy::Thunder,
         KORVANE_BIND(shop, BuyThunder)},
        {"RainCard", "RAIN", "collector's item", Boostbuy::kRain, {0.3f, 0.6f, 0.95f, 1}, &Boostbuy::Rain,
         KORVANE_BIND(shop, BuyRain)},
        {"MoonCard", "MOON", "collector's item", Boostbuy::kMoon, {0.92f, 0.92f, 0.75f, 1}, &Boostbuy::Moon,
         KORVANE_BIND(shop, Buymoon)},
    };
    // Card centres run -360, -180, 0, 180, 360. At 164 wide they leave gaps of 16, and the outer
    // edges at 442 either side stay inside the box's half width of 480; a sixth card would not
    // fit.
    float x = -360;
    // Taken by non-const reference so each entry can be moved into its card; the table is spent
    // after the loop.
    for (ShopCard& c : cards) {
        card(e, box, shop, std::move(c), x);
        x += 180;
    }
    // The two robots beyond the first, pictured as the roster pictures them (a chip of the robot's
    // colour and its name, plain, so they do not read as buttons); the shop hides the chosen one.
    auto robot = [&](int i, float x) -> kv::GameObject& {
        // Here i is the zero-based roster index, so "Char1" is the second robot. The parameter x
        // hides the cards' x and counts from the box's left edge, not its centre.
        kv::GameObject& o = ui::node(e, {.parent = &box, .name = "Char" + std::to_string(i), .anchor = {0, 0},
                                         .size = {200, 40}, .offset = {x, 44}});
        ui::image(ui::node(e, {.parent = &o, .name = "Portrait", .anchor = {0, 0.5f}, .size = {28, 28}, .offset = {14, 0}}),
                  kRobotColour[i]);
        ui::label(e, {.parent = &o, .name = "Name", .text = std::string(roster::kRobots[size_t(i)].name),
                      .fontSize = kSmallText, .anchor = {0, 0.5f}, .size = {160, 40}, .offset = {118, 0},
                      .align = kv::TextAlign::MiddleLeft, .color = kDim})
            .bold = false;
        return o;
    };
    kv::GameObject& one = robot(1, 140);
    kv::GameObject& two = robot(2, 350);
    shop.Char1 = one;
    shop.Char2 = two;
    // The same button is registered with backOn, so the Back key and the X both leave through
    // closeShop.
    backOn(shade, &button(e, &box, {.name = "Close", .caption = "X", .anchor = {1, 1}, .size = {kThumbHeight, kThumbHeight},
                                    .position = {-46, -46}, .color = ui::kBad, .onClick = KORVANE_BIND(m.panels, closeShop)}));

    auto& sound = shade.addComponent<kv::AudioSource>();
    sound.playOnAwake = false;
    sound.output = &gameMixer().effects();
    // The flourish sits on the box while the audio source sits on the shade, so the source has to
    // be assigned explicitly below.
    auto& flourish = box.addComponent<RewardFlourish>();
    flourish.sound = gameClips().clip(clips::COIN);
    flourish.source = sound;
    flourish.swell = 0.04f;
    shop.purchased = flourish;
    m.panels.shopPanel = shade;
    // Hidden last, once everything is wired; nothing in this function shows it again.
    shade.setActive(false);
}

}  // namespace korvane::menu
