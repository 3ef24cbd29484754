#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace korvane {

// The share button: a picture of the screen, the invitation and the store link, handed to the
// share sheet (on the desktop its stand-in). The picture is "Korvane.png" in the cache folder.
class ShareMediaSocial : public kv::Component {
public:
    static constexpr const char* kFileName = "Korvane.png";
    static constexpr const char* kSubject = "Join me on Korvane";
    std::string Link;

    void start() override;
    void clickShareTo();
    std::string shareText() const;

private:
    kv::Routine takeAndShare();
};

}  // namespace korvane
