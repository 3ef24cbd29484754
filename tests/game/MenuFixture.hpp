#pragma once
#include <memory>

#include "game/meta/SelectCharacter.hpp"
#include "game/meta/SettingsMenu.hpp"
#include "game/run/SavingData.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/state/Keys.hpp"
#include "game/state/LoadingBarScript.hpp"
#include "game/state/SceneManagement.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/ui/Button.hpp"

namespace korvane::testing {

// The game's real scene list with an in-memory store; keys are written before the first scene
// loads, as --set does. Opens the menu by default.
struct MenuFixture {
    kv::PrefsStore store;
    std::unique_ptr<kv::Engine> engine;
    static constexpr float kDt = 1.0f / 60.0f;

    MenuFixture() { kv::PrefsStore::setCurrent(&store); }
    ~MenuFixture() {
        engine.reset();
        kv::PrefsStore::setCurrent(nullptr);
    }

    void open(int scene = kMenuScene) {
        engine = std::make_unique<kv::Engine>();
        engine->addSystem(std::make_unique<kv::PhysicsWorld>());
        registerScenes(engine->scenes());
        engine->loadSceneNow(scene);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kDt);
    }
    // Runs until the named scene is active, within a frame budget.
    bool runUntilScene(const std::string& name, int budget = 600) {
        while (engine->activeScene().name != name && budget-- > 0) engine->frame(kDt);
        return engine->activeScene().name == name;
    }

    template <class T>
    T& menu() {
        return *engine->find("GameManager")->getComponent<T>();
    }
    SelectCharacter& roster() { return menu<SelectCharacter>(); }
    SavingData& home() { return menu<SavingData>(); }
    SettingsMenu& pages() { return menu<SettingsMenu>(); }
    LoadingBarScript& loading() { return menu<LoadingBarScript>(); }

    // A shown, interactable button bound to the operation, pressed as its click would.
    bool press(const std::string& operation) {
        for (auto* o : engine->objects())
            if (o->activeInHierarchy())
                if (auto* b = o->getComponent<kv::Button>(); b && b->isInteractable() && b->boundTo(operation)) {
                    b->onPointerClick({});
                    return true;
                }
        return false;
    }
    static std::string textOf(kv::GameObject* o) {
        auto* t = o ? o->getComponentInChildren<kv::Text>(true) : nullptr;
        return t ? t->text : std::string();
    }
};

}  // namespace korvane::testing
