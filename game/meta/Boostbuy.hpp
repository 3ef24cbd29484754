#pragma once
#include "game/state/Keys.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

class SettingsMenu;
class RewardFlourish;

// The boost shop: one of each item at a time for Battery. What is bought is only a count; the run
// spends it.
class Boostbuy : public kv::Component {
public:
    struct Item {
        IntKey key;
        int price;
    };
    static constexpr Item kBoost{keys::Boost, 700}, kWing{keys::Wing, 700}, kThunder{keys::Thunder, 500},
        kRain{keys::Rain, 500}, kMoon{keys::Moon, 500};

    kv::Ref<SettingsMenu> setMenu;
    kv::Ref<kv::Text> coin, boost, wing, Thunder, Rain, Moon;
    int batterySnapshot = 0;
    kv::Ref<kv::GameObject> GameManager;
    kv::Ref<kv::GameObject> Char1, Char2;
    kv::Ref<RewardFlourish> purchased;  // played on every purchase

    void start() override;
    void update() override;

    void Buy();
    void BuyWing();
    void BuyThunder();
    void BuyRain();
    void Buymoon();

private:
    void buy(const Item& item);
};

// A label that shows how many boosts are owned.
class Boost : public kv::Component {
public:
    kv::Ref<kv::Text> boost;
    void update() override;
};

}  // namespace korvane
