#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace kv {
class AudioSource;
}

namespace korvane {

// On a panel with music of its own: while the panel is shown, the music it takes over from is
// silent, so the two never play at once; when the panel goes, that music starts again.
class MusicHandOver : public kv::Component {
public:
    kv::Ref<kv::AudioSource> replaced;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace korvane
