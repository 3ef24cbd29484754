#include "game/player/PlayerMotor.hpp"

#include <algorithm>

#include "game/common/ReducedFlashing.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/player/CameraShake.hpp"
#include "game/player/SoundManager.hpp"
#include "game/run/GameManager.hpp"

// The robot's health: the bar that traps wear down, and the hurt flash of its body.

namespace korvane {

float PlayerMotor::health() const { return Healthbar ? float(Healthbar->fillAmount) : 1.0f; }

void PlayerMotor::trapWear() {
    cn = 5;
    invoke(&PlayerMotor::AA, 0.0f);
    static constexpr float kWear[] = {0.2f, 0.15f, 0.1f};
    const float wear = kWear[std::clamp(choosedNumCharacter, 0, 2)];
    if (auto* bar = Healthbar.get()) {
        bar->fillAmount = std::clamp(bar->fillAmount - wear, 0.0f, 1.0f);
        if (bar->fillAmount <= 0) died = true;
        show(HealthbarAnimaiton, bar->fillAmount <= 0.4f);
    }
    // A hit must be felt, not only read off the bar: a short jolt of the view and a clang.
    if (CameraShake* shake = gmScript ? gmScript->cameraShake.get() : nullptr)
        shake->startRoutine(shake->Shake(0.15f, 0.08f));
    if (auto* s = soundManager.get()) s->hurtSound();
}

void PlayerMotor::FillHelthbar() {
    if (auto* bar = Healthbar.get()) bar->fillAmount = 1;
}

// The hurt look of the chosen robot's body: the emission keyword for the first robot, a shader
// swap for the other two.
void PlayerMotor::hurtLook(bool on) {
    if (on && reducedFlashing()) return;
    const size_t i = size_t(std::clamp(choosedNumCharacter, 0, 2));
    if (i >= mat1.size() || !mat1[i]) return;
    if (i == 0) {
        if (on)
            mat1[i]->enableKeyword("_EMISSION");
        else
            mat1[i]->disableKeyword("_EMISSION");
    } else {
        mat1[i]->shaderName = on ? "Mobilex/Standard" : "Legacy Shaders/Self-Illumin/Diffuse";
    }
}

void PlayerMotor::AA() {
    hurtLook(true);
    invoke(&PlayerMotor::BB, 0.11f);
}

void PlayerMotor::BB() {
    cn -= 1;
    hurtLook(false);
    if (cn != 0)
        invoke(&PlayerMotor::AA, 0.11f);
    else
        cancelInvoke(&PlayerMotor::AA);
}

}  // namespace korvane
