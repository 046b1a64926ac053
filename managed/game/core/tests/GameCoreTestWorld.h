#pragma once
#include <gtest/gtest.h>

#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"

namespace Game
{
// The game's libraries run on the managed engine API over a started engine.
class GameCoreTest : public ::testing::Test
{
protected:
    ManagedEngineWorld world;
};
} // namespace Game
