#include "app/StateDump.hpp"

#include <variant>

#include "app/Json.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/run/GameManager.hpp"
#include "platform/prefs/PrefsStore.hpp"

namespace korvane {

namespace {
void dumpPrefs(Json& j) {
    j.beginObject("prefs");
    for (const auto& e : kv::PrefsStore::current().entries()) {
        std::visit([&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            j.field(e.key, v);
        }, e.value);
    }
    j.endObject();
}

void dumpRun(Json& j) {
    const GameManager* gm = GameManager::instance;
    if (!gm) return;
    j.beginObject("run");
    j.field("dificultLevel", gm->dificultLevel)
        .field("countDistance", gm->countDistance)
        .field("distanceToNextLevel", gm->distanceToNextLevel)
        .field("themeColor", gm->themeColor())
        .field("countCoin", gm->countCoin)
        .field("countPaused", gm->countPaused)
        .field("levelUpPanel", gm->levelUpPanel)
        .field("pos", gm->pos)
        .field("framer", gm->framer)
        .field("distanceText", textOf(gm->distanceText))
        .field("levelText", textOf(gm->levelText))
        .field("level", textOf(gm->level))
        .field("coins", textOf(gm->coins))
        .field("Thunder", textOf(gm->Thunder));
    j.endObject();
}
}  // namespace

std::string stateDump(const kv::Engine& engine, long frames) {
    Json j;
    j.beginObject();
    j.field("frame", (long long)frames);
    j.field("scene", engine.activeScene().name);
    dumpPrefs(j);
    dumpRun(j);
    j.endObject();
    return j.str();
}

}  // namespace korvane
