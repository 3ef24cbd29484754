#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"

namespace kv::test {
namespace {

TEST(AudioDevice, WithoutASoundCardFallsBackToHeadlessAndSaysSoOnce) {
    // A driver that does not exist stands for a machine with no sound card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::clear();
    auto first = AudioSystem::create(false, false);
    auto second = AudioSystem::create(false, false);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(first->hasDevice());
    EXPECT_FALSE(second->hasDevice());
    int lines = 0;
    for (const auto& l : Log::lines()) lines += l.find("audio") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace kv::test
