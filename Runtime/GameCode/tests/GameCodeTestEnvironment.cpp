// Start-up of the game-code tests: the player's start-up of the modules the binary links, with the test
// classes.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/GameCode/tests/GameCodeTestSupport.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
class GameCodeTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        static bool started = false;
        if (started)
            return;
        started = true;
        StartLinkedModules();
        RegisterTransformTestClasses();
        RegisterObjectTestClasses();
        RegisterGameCodeTestClasses();
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new GameCodeTestEnvironment);
} // namespace
