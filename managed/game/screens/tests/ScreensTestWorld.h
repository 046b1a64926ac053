#pragma once
#include <gtest/gtest.h>

#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"

namespace Game
{
// The game's scripts on the managed engine API over a started engine.
class ScreensTest : public ::testing::Test
{
protected:
    ManagedEngineWorld world;
};
} // namespace Game
