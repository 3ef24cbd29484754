/*
 * Builds one JSON object from the game's present state. stateDump opens the root object, and each
 * helper adds its own sections to the same writer, so the order of the calls is the order of the
 * output. The run, player, tiles and camera sections are left out when the object they read from
 * doesn't exist, so a reader of the dump must treat them as optional.
 */
#include "app/StateDump.hpp"

#include <variant>

#include "app/CombatDump.hpp"
#include "app/EnemyDump.hpp"
#include "app/Json.hpp"
#include "app/MenuDump.hpp"
#include "app/MetaDump.hpp"
#include "app/OnlineDump.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "game/world/GroundManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/prefs/PrefsStore.hpp"

namespace korvane {

namespace {
void dumpPrefs(Json& j) {
    j.beginObject("prefs");
    for (const auto& e : kv::PrefsStore::current().entries()) {
        // The account secret proves who owns the record, and the e-mail address is the player's own;
        // a dump is pasted into bug reports. "email save" is what a failed sign-in leaves: no address.
        const auto* text = std::get_if<std::string>(&e.value);
        // The key is still written with a placeholder, so the dump shows that a value is stored.
        // The secret is hidden whatever its type, the address only when the entry holds text.
        if (e.key == keys::ACCOUNT_SECRET.name || (e.key == keys::EMAIL.name && text && *text != "email save")) {
            j.field(e.key, std::string("(hidden)"));
            continue;
        }
        // The visitor hands on the stored type itself, so numbers aren't turned into text.
        // Json::field must accept each type the entry can hold, or this won't compile.
        std::visit([&](const auto& v) { j.field(e.key, v); }, e.value);
    }
    j.endObject();
}

void dumpRun(Json& j) {
    const GameManager* gm = GameManager::instance;
    // Scenes without a GameManager get no "run" key at all, rather than one full of zeros.
    if (!gm) return;
    j.beginObject("run");
    // Raw counters sit beside the text of the labels, so the two can be compared. Most keys repeat
    // the member's name, but "notEnoughTitle" reads notEnoughTextTitle.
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
        .field("Thunder", textOf(gm->Thunder))
        .field("timeDeadEffect", gm->timeDeadEffect)
        .field("timeComeback", gm->timeComeback)
        .field("timerComeback", gm->timerComeback)
        .field("buyBackPrice", gm->buyBackPrice)
        .field("comebackPrice", textOf(gm->comebackPrice))
        .field("notEnoughTitle", textOf(gm->notEnoughTextTitle))
        .field("notEnoughText", textOf(gm->notEnoughText))
        .field("lastDistanceText", textOf(gm->lastDistanceText))
        .field("endAllPanel", gm->endAllPanel);
    // This object is nested inside "run", which is why two endObject calls follow it.
    j.beginObject("panels")
        .field("gameOver", shown(gm->gameOverUI))
        .field("comeback", shown(gm->ComebackSection))
        .field("notEnough", shown(gm->notEnoughSection))
        .field("newBest", shown(gm->newBestUI))
        .field("chest", shown(gm->Chest))
        .field("gamePlayUi", shown(gm->gamePlayUi));
    j.endObject();
    j.endObject();
}

void dumpPlayer(Json& j, const kv::Engine& engine) {
    // Inactive objects are searched too, so the player stays in the dump while its object is
    // switched off.
    const PlayerMotor* p = engine.findComponentIncludingInactive<PlayerMotor>();
    if (!p) return;
    j.beginObject("player");
    // "grounded" is false when there is no controller as well as when the robot is in the air; the
    // null test must come first.
    j.field("position", p->transform().position())
        .field("moveVector", p->moveVector)
        .field("speed", p->speed)
        .field("currentSpeed", p->currentSpeed)
        .field("jumpForce", p->jumpForce)
        .field("currentJump", p->currentJump)
        .field("max_jump", p->max_jump)
        .field("countFly", p->countFly)
        .field("gravityScale", p->gravityScale)
        .field("grounded", bool(p->controller && p->controller->isGrounded()))
        .field("died", p->died)
        .field("endGamePlayer", p->endGamePlayer)
        .field("health", p->health());
    j.endObject();
}

void dumpWorld(Json& j, const kv::Engine& engine) {
    // The ground and the camera are looked up separately, so one can be missing without the other.
    // timeScale belongs to the engine and is written in every dump, straight into the root object.
    if (const GroundManager* g = engine.findComponent<GroundManager>()) {
        j.beginObject("tiles");
        j.field("count", int(g->activeTiles.size())).field("spawnZ", g->spawnZ);
        j.endObject();
    }
    if (const kv::Camera* cam = kv::Camera::main()) {
        j.beginObject("camera");
        j.field("position", cam->transform().position()).field("fov", cam->fieldOfView);
        j.endObject();
    }
    j.field("timeScale", engine.time().timeScale);
}

void dumpRender(Json& j, const kv::RenderSystem& render, const kv::Window& window,
                std::chrono::steady_clock::time_point processStart) {
    j.beginObject("render");
    if (const kv::Camera* cam = kv::Camera::main()) j.field("background", cam->backgroundColor).field("fov", cam->fieldOfView);
    // Window size and drawable size are reported separately because they can differ on
    // high-density displays. Array elements have no name, hence the empty keys below.
    const glm::ivec2 w = window.windowSize(), d = window.drawableSize();
    j.beginArray("window").field({}, w.x).field({}, w.y).endArray();
    j.beginArray("drawable").field({}, d.x).field({}, d.y).endArray();
    j.field("drawCalls", render.lastDrawCalls())
        .field("frameMsMedian", render.frameMsMedian())
        .field("frameMsP99", render.frameMsP99())
        .field("frameCostMsMedian", render.frameCostMsMedian())
        .field("frameCostMsP99", render.frameCostMsP99())
        .field("instances", render.lastInstances())
        .field("triangles", (long long)render.lastTriangles())
        .field("msaaSamples", render.lastSamples())
        .field("vsync", window.vsync());
    // A default time_point means the caller gave no start time. The field is then left out, since
    // measuring from the clock's epoch would give a meaningless number.
    if (processStart != std::chrono::steady_clock::time_point{})
        j.field("firstPresentMs", render.firstPresentMs(processStart));
    j.field("renderer", window.rendererName());
    j.endObject();
}
}  // namespace

std::string stateDump(const kv::Engine& engine, long frames, const kv::RenderSystem* render, const kv::Window* window,
                      std::chrono::steady_clock::time_point processStart) {
    Json j;
    // The root object must stay open until the last helper has run, because each one writes named
    // members into it.
    j.beginObject();
    j.field("frame", (long long)frames);
    j.field("scene", engine.activeScene().name);
    dumpPrefs(j);
    dumpRun(j);
    dumpPlayer(j, engine);
    dumpWorld(j, engine);
    dumpCombat(j, engine);
    dumpEnemies(j, engine);
    dumpMenu(j, engine);
    dumpMeta(j, engine);
    dumpOnline(j, engine);
    // Drawing figures need both pointers and a renderer that isn't headless; otherwise the dump
    // has no "render" key. The pointers default to null, so a caller without a window can leave
    // them out.
    if (render && window && !render->headless()) dumpRender(j, *render, *window, processStart);
    j.endObject();
    return j.str();
}

}  // namespace korvane
