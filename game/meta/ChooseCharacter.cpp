/*
 * Builds a model for each filled character slot and shows the chosen one with its texts and
 * buttons. start() reads the stored choice, creates the models and ends in chooseCharacter(),
 * which does the switching and may write the choice back.
 */
#include "game/meta/ChooseCharacter.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Transform.hpp"

namespace korvane {

namespace {
// Gives null for an index outside the list, so a name, price or model list shorter than
// amountCharacter just skips its part.
template <class T>
const T* at(const std::vector<T>& list, int i) {
    return i >= 0 && size_t(i) < list.size() ? &list[size_t(i)] : nullptr;
}
void iconAlphas(std::vector<kv::Ref<kv::Image>>& icons, float first, float second) {
    // The two icons are handled apart, so a short list or an empty reference affects only its own
    // icon.
    if (auto* a = icons.size() > 0 ? icons[0].get() : nullptr) a->color.a = first;
    if (auto* b = icons.size() > 1 ? icons[1].get() : nullptr) b->color.a = second;
}
}  // namespace

void ChooseCharacter::start() {
    choosedNumber = get(keys::CHOOSED_CHARACTER);
    for (int i = 0; i < amountCharacter; ++i) {
        const kv::Prefab* model = at(Characters, i);
        if (!model || !*model) continue;
        kv::GameObject& clone = kv::instantiate(*model, transform().position());
        clone.transform().setPosition(kShowAt);
        clone.name = "Char" + std::to_string(i);
        // Overwritten on each pass, so it ends up as the last model created, not the chosen one.
        character = clone;
        characterListed.push_back(clone);
        clone.setActive(i == choosedNumber);
    }
    chooseCharacter(choosedNumber);
}

// chooseNumber follows the slot on show, while choosedNumber keeps what start() read.
void ChooseCharacter::chooseCharacter(int chooseOne) {
    if (chooseOne < 0 || chooseOne >= amountCharacter) return;  // a slot the chooser does not have
    chooseNumber = chooseOne;
    for (size_t i = 0; i < characterListed.size(); ++i) show(characterListed[i], int(i) == chooseOne);
    if (const auto* name = at(characterName, chooseOne)) setText(nameText, *name);
    if (const auto* price = at(priceCharacter, chooseOne)) setText(priceText, *price);
    for (size_t i = 0; i < characterButton.size(); ++i) show(characterButton[i], int(i) == chooseOne);
    // Slot 0 buys nothing; the others show their buy button.
    for (size_t i = 0; i < buyButton.size(); ++i) show(buyButton[i], chooseOne != 0 && int(i) == chooseOne);
    if (chooseOne == 0) {
        iconAlphas(selectedIcon, 1.0f, 0.3f);
        set(keys::CHOOSED_CHARACTER, 0);
    } else if (chooseOne == 1) {
        iconAlphas(selectedIcon, 0.3f, 1.0f);
        set(keys::CHOOSED_CHARACTER, 1);
    } else if (const auto* clone = at(characterListed, chooseOne); clone && *clone) {
        // Slots from 2 up change neither the icons nor the stored choice. Going from slot 1 to
        // slot 2 leaves 1 stored, and the next start() opens on slot 1 again.
        kv::GameObject* c = clone->get();
        if (c->child(0)) c->child(0)->setActive(false);
        if (c->child(1)) c->child(1)->setActive(true);
    }
}

}  // namespace korvane
