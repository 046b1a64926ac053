#pragma once
#include <gtest/gtest.h>

#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Testing/LogCapture.h"

namespace Game
{
// The game's services over a started engine, with the log they write.
class ServicesTest : public ::testing::Test
{
protected:
    ManagedEngineWorld world;
    LogCapture log;
};
} // namespace Game
