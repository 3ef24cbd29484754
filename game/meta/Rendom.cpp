/*
 * Draws an end-of-run prize, shows it and adds it to the stored count in a single call. The kind
 * is drawn first and then picks the amount's range, the picture, the name and the key to pay into.
 */
#include "game/meta/Rendom.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/meta/RewardFlourish.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/Image.hpp"

namespace korvane {

namespace {
// Animator, pulse and flourish are each optional; an object without one of them just skips it.
void animate(const kv::Ref<kv::GameObject>& o) {
    if (kv::GameObject* g = o.get()) {
        if (auto* a = g->getComponent<kv::Animator>()) a->enabled = true;
        if (auto* p = g->getComponent<kv::PulseAnimation>()) p->enabled = true;
        if (auto* f = g->getComponent<RewardFlourish>()) f->play();
    }
}
}  // namespace

void Rendom::OpenChest() {
    animate(Animatior);
    animate(Animatior1);
    i = kv::Random::range(0, 3);
    j = i == 2 ? kv::Random::range(1, 500) : kv::Random::range(1, 3);
    // Swapping the buttons takes the open button away once a prize has been drawn.
    hide(Button[0]);
    show(Button[1]);
    if (kv::GameObject* prize = ImageAni.get())
        if (auto* img = prize->getComponent<kv::Image>()) img->color = Spriter[size_t(i)];
    if (kv::GameObject* t = text.get())
        if (auto* label = t->getComponent<kv::Text>()) label->text = "You Got " + std::to_string(j) + " " + Des[size_t(i)];
    // The order must match Des and Spriter, since i indexes all three; otherwise the panel would
    // name one prize and pay another.
    const IntKey prizes[3] = {keys::Boost, keys::Thunder, keys::COINS};
    set(prizes[i], get(prizes[i]) + j);
}

void open::OpenChest() {
    show(Chest);
    show(Ani);
}

}  // namespace korvane
