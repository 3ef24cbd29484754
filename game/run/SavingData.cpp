/*
 * Fills the home screen's texts from the store at the start, then polls the store each frame and
 * updates the coins, chosen start and checkpoint texts when their values change. Level choices go
 * the other way: they only write the store, and the next update shows them. The tutorial count
 * gates the level buttons, and below 2 they are all locked.
 */
#include "game/run/SavingData.hpp"

#include <algorithm>
#include <string>

#include "game/common/SceneRefs.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneList.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace korvane {

void SavingData::start() {
    setText(distanceTextUI, std::to_string(get(keys::BEST_DISTANCE)) + "m");
    shownCoins_ = get(keys::COINS);
    setText(coinsTextUI, std::to_string(shownCoins_));
    setText(lastLevel, std::to_string(get(keys::LAST_LEVEL)));
    getCountTutorial = get(keys::PlayTutorial);
    getStayHomepage = get(keys::COUNT_STAY_HOMEPAGE);
    // One start adds one to the stored count: 4 becomes 5.
    countStayHomepage = getStayHomepage + 1;
    set(keys::COUNT_STAY_HOMEPAGE, countStayHomepage);
}

// The screen follows the store every frame, but a text is rebuilt only when what it shows changed,
// so a steady menu frame allocates nothing.
void SavingData::update() {
    if (const int coins = get(keys::COINS); coins != shownCoins_) {
        shownCoins_ = coins;
        setText(coinsTextUI, std::to_string(coins));
    }
    getCountTutorial = get(keys::PlayTutorial);
    // A stored choice of 0 or less shows as level 1. The remembered value begins at -1, which this
    // maximum never yields, so the first frame writes the text.
    if (const int next = std::max(1, get(keys::FIRST_LEVEL)); next != shownNextLevel_) {
        shownNextLevel_ = next;
        setText(nextRunText, "Chosen start: level " + std::to_string(next));
    }
    if (getCountTutorial < 2) {
        setAvailable(buttonsLevel1, false);
        for (const auto& b : buttonsLevel) setAvailable(b, false);
        showLine(kTutorialLine);
        return;
    }
    // Every checkpoint up to the highest one not above the last level is reached.
    const int last = get(keys::LAST_LEVEL);
    // The 0 never reaches the text: a last level of 4 or less gives 1, and a higher one gives at
    // least 5.
    int line = 0;
    if (last <= 4) {
        line = 1;
        setAvailable(buttonsLevel1, true);
    }
    // A last level of 12 opens 5 and 10 and locks 15 and up.
    for (size_t i = 0; i < kCheckpoints.size(); ++i) setAvailable(buttonsLevel[i], last >= kCheckpoints[i]);
    // The checkpoints ascend, so the last match is the highest: 12 sets 5, then 10, and stops
    // there.
    for (int checkpoint : kCheckpoints)
        if (last >= checkpoint) line = checkpoint;
    showLine(line);
}

void SavingData::showLine(int line) {
    // The remembered line begins at -2, neither the tutorial line nor a level, so the first call
    // gets through.
    if (line == shownLine_) return;
    shownLine_ = line;
    if (line == kTutorialLine)
        setText(lastCheckPoint, "Let's play tutorial first ");
    else if (line == 30)
        setText(lastCheckPoint, "Last Game");
    else
        setText(lastCheckPoint, "Last checkpoint at Level " + std::to_string(line));
}

// Both keys are written together, so a comeback value stored earlier does not survive a new
// choice.
void SavingData::choose(int level) {
    set(keys::COME_BACK, "Normal");
    set(keys::FIRST_LEVEL, level);
}

// Stores the last level as it stands, 12 for instance, without rounding it to a checkpoint.
void SavingData::OpenLastLevel(int) { choose(get(keys::LAST_LEVEL)); }

void SavingData::OpenTutorial() { kv::Engine::current().loadScene(sceneName(kTutorialScene)); }

void SavingData::CountPlayButton() {
    getCountPlayButton = get(keys::COUNT_PLAY_BUTTON);
    countPlayButton = getCountPlayButton + 1;
    set(keys::COUNT_PLAY_BUTTON, countPlayButton);
}

// A locked button stays visible at a fifth of its opacity. The children are found by position, so
// their order must match the enum.
void SavingData::setAvailable(const kv::Ref<kv::GameObject>& levelButton, bool available) {
    kv::GameObject* o = levelButton.get();
    if (!o) return;
    const glm::vec4 colour = available ? glm::vec4(1, 1, 1, 1) : glm::vec4(1, 1, 1, 0.2f);
    if (kv::GameObject* b = o->child(kButton)) {
        if (auto* button = b->getComponent<kv::Button>()) button->interactable = available;
        if (auto* img = b->getComponent<kv::Image>()) img->color = colour;
    }
    if (kv::GameObject* icon = o->child(kIcon))
        if (auto* img = icon->getComponent<kv::Image>()) img->color = colour;
    if (kv::Text* label = childText(o, kLabel)) label->color = colour;
}

// A missing object, child or button component counts as locked.
bool SavingData::isAvailable(const kv::Ref<kv::GameObject>& levelButton) {
    kv::GameObject* o = levelButton.get();
    kv::GameObject* b = o ? o->child(kButton) : nullptr;
    auto* button = b ? b->getComponent<kv::Button>() : nullptr;
    return button && button->interactable;
}

}  // namespace korvane
