#pragma once
#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

namespace Game
{
// The game's services in the game test world, with the log they write.
class ServicesTest : public ::testing::Test
{
protected:
    GameTestWorld world;
    LogCapture log;
};
} // namespace Game
