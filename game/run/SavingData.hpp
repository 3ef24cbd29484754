#pragma once
#include <array>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

// The home screen: Battery, best distance and last level, and the level page on which the
// player picks where the next run starts (level 1 or a reached checkpoint). Picking only records
// the choice; the roster's select button starts the run.
class SavingData : public kv::Component {
public:
    // Children of a level button, by position.
    enum LevelButtonChild : size_t { kButton = 0, kIcon = 1, kLabel = 2 };
    // The checkpoints in button order.
    static constexpr std::array<int, 6> kCheckpoints{5, 10, 15, 20, 25, 30};

    kv::Ref<kv::Text> distanceTextUI;
    kv::Ref<kv::Text> coinsTextUI;
    kv::Ref<kv::Text> lastLevel;
    kv::Ref<kv::Text> lastCheckPoint;
    kv::Ref<kv::Text> nextRunText;  // where the recorded choice starts the next run
    kv::Ref<kv::GameObject> buttonsLevel1;
    std::array<kv::Ref<kv::GameObject>, 6> buttonsLevel;
    int getCountTutorial = 0;
    int getStayHomepage = 0, countStayHomepage = 0;
    int getCountPlayButton = 0, countPlayButton = 0;

    void start() override;
    void update() override;

    // The level choices; the argument is ignored, as the buttons pass one.
    void OpenFirstLevel(int = 0) { choose(1); }
    void OpenFiveLevel(int = 0) { choose(5); }
    void OpenTenLevel(int = 0) { choose(10); }
    void OpenFiveteenLevel(int = 0) { choose(15); }
    void OpenTwentyLevel(int = 0) { choose(20); }
    void OpenTwentyFiveLevel(int = 0) { choose(25); }
    void OpenLastGameLevel(int = 0) { choose(30); }
    void OpenLastLevel(int = 0);
    void OpenTutorial();
    void CountPlayButton();

    // A level button is drawn reached (available) or locked.
    static void setAvailable(const kv::Ref<kv::GameObject>& levelButton, bool available);
    static bool isAvailable(const kv::Ref<kv::GameObject>& levelButton);

private:
    void choose(int level);
    // The checkpoint line by what it names: a checkpoint level, or the tutorial lock.
    static constexpr int kTutorialLine = -1;
    void showLine(int line);
    int shownCoins_ = -1, shownNextLevel_ = -1, shownLine_ = -2;
};

}  // namespace korvane
