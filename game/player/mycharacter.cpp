/*
 * Builds the chosen robot and trims it to its upgrade level in two steps. awake clones the model
 * under parentChar, so it is already in the scene when start looks up the level parts by tag.
 */
#include "game/player/mycharacter.hpp"

#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"

namespace korvane {

void mycharacter::awake() {
    _instance = this;
    choosedNumCharacter = get(keys::CHOOSED_CHARACTER);
    // A number outside 0..2 or an empty slot gives no model; start still runs.
    if (choosedNumCharacter >= 0 && choosedNumCharacter < 3 && CharacterList[size_t(choosedNumCharacter)]) {
        const kv::Prefab& model = CharacterList[size_t(choosedNumCharacter)];
        kv::GameObject& clone = kv::instantiate(model, parentChar.get());
        clone.name = model.name;
        choosedCharacter = clone;
    }
    anim = &gameObject().addComponent<kv::Animator>();
}

void mycharacter::start() {
    RobotLevel = runRobotLevel(choosedNumCharacter + 1);
    kv::Engine& e = kv::Engine::current();
    const auto level1 = e.findAllWithTag(tags::Level1);
    kv::GameObject* level2 = e.findWithTag(tags::Level2);
    const auto level3 = e.findAllWithTag(tags::Level3);
    auto hideFirstTwo = [](const std::vector<kv::GameObject*>& parts) {
        for (size_t i = 0; i < parts.size() && i < 2; ++i) parts[i]->setActive(false);
    };
    // Level 2 keeps the Level1 parts and adds Level2; level 3 swaps the first two Level1 parts for
    // Level3. Other values hide nothing.
    if (RobotLevel == 1) {
        hideFirstTwo(level3);
        if (level2) level2->setActive(false);
    } else if (RobotLevel == 2) {
        hideFirstTwo(level3);
    } else if (RobotLevel == 3) {
        hideFirstTwo(level1);
    }
}

}  // namespace korvane
