// Start-up of the game-code tests: the player's start-up with the engine's own transform and game-code
// classes and the test classes in the registration list.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/GameCode/GameCodeModule.h"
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
        StartModules({&kBaseClassesModule, &kGameCodeModule});
        RegisterTransformTestClasses();
        RegisterObjectTestClasses();
        RegisterGameCodeTestClasses();
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new GameCodeTestEnvironment);
} // namespace
