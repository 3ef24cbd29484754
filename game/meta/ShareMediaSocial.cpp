/*
 * Builds the invitation with the store link and shares it together with a picture of the screen. A
 * press starts a routine that waits for the end of the frame, reads the pixels, writes them as a
 * PNG and hands over the file. Without a picture, a folder or a written file, it logs the reason
 * and ends.
 */
#include "game/meta/ShareMediaSocial.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/services/AppInfo.hpp"
#include "platform/services/ShareSheetStandIn.hpp"

namespace korvane {

void ShareMediaSocial::start() { Link = std::string("market://details?id=") + kv::kApplicationIdentifier; }

// Link is filled in start; before that the sentence has a gap where the link belongs.
std::string ShareMediaSocial::shareText() const {
    return "Join me on Korvane, it's awesome!!. Check it out " + Link + " .";
}

void ShareMediaSocial::clickShareTo() { startRoutine(takeAndShare()); }

// At the end of the frame the picture is complete, interface and all.
kv::Routine ShareMediaSocial::takeAndShare() {
    co_await kv::endOfFrame();
    auto* render = kv::Engine::current().system<kv::RenderSystem>();
    kv::RgbImage picture = render ? render->readPixels() : kv::RgbImage{};
    const std::filesystem::path folder = kv::cacheFolder();
    if (picture.empty() || folder.empty()) {
        kv::Log::write("nothing to share: no picture of the screen");
        co_return;
    }
    // The name is fixed, so each share writes to the same path.
    const std::string file = (folder / kFileName).string();
    if (!picture.writePng(file)) {
        kv::Log::write("nothing to share: the picture could not be written");
        co_return;
    }
    kv::ShareSheetStandIn::share({file, kSubject, shareText()});
}

}  // namespace korvane
