/*
 * Builds an engine and checks that it starts without objects.
 */
#include <gtest/gtest.h>
#include "platform/core/Engine.hpp"
TEST(Smoke, Builds) { kv::Engine e; EXPECT_EQ(e.objectCount(), 0u); }
