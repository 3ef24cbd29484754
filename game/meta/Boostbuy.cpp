/*
 * Sells boosts for Battery and keeps the shop's labels current. The public Buy methods pass a
 * price entry to buy(), which checks the balance, then stores the new count and the reduced
 * balance. No label is told about a purchase: update() reads the same stored keys each frame and
 * so picks it up.
 */
#include "game/meta/Boostbuy.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/meta/RewardFlourish.hpp"
#include "game/meta/SettingsMenu.hpp"
#include "platform/core/Log.hpp"

namespace korvane {

void Boostbuy::start() {
    if (GameManager) setMenu = GameManager->getComponent<SettingsMenu>();
}

void Boostbuy::buy(const Item& item) {
    batterySnapshot = get(keys::COINS);
    // A balance equal to the price is enough: 700 buys a boost and leaves 0, while 699 switches
    // this object off and stores nothing.
    if (batterySnapshot < item.price) {
        gameObject().setActive(false);
        kv::Log::write("lock");
        return;
    }
    set(item.key, countUp(get(item.key)));
    set(keys::COINS, batterySnapshot - item.price);
    kv::Log::write("Unlock");
    if (auto* f = purchased.get()) f->play();
}

void Boostbuy::Buy() { buy(kBoost); }
void Boostbuy::BuyWing() { buy(kWing); }
void Boostbuy::BuyThunder() { buy(kThunder); }
void Boostbuy::BuyRain() { buy(kRain); }
void Boostbuy::Buymoon() { buy(kMoon); }

void Boostbuy::update() {
    const int chosen = get(keys::CHOOSED_CHARACTER);
    if (chosen > 1)
        hide(Char2);
    else if (chosen > 0)
        hide(Char1);
    auto count = [](const kv::Ref<kv::Text>& label, IntKey key) {
        if (auto* t = label.get()) {
            std::string n = std::to_string(get(key));
            // The text is assigned only when the number has changed, so an idle shop leaves its
            // labels alone.
            if (t->text != n) t->text = std::move(n);
        }
    };
    count(boost, keys::Boost);
    count(wing, keys::Wing);
    count(Thunder, keys::Thunder);
    count(Rain, keys::Rain);
    count(Moon, keys::Moon);
    count(coin, keys::COINS);
}

void Boost::update() {
    if (auto* t = boost.get()) {
        const std::string n = std::to_string(get(keys::Boost));
        if (t->text != n) t->text = n;
    }
}

}  // namespace korvane
