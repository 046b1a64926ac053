// Start-up of the transform tests: the player's start-up with the object model, the engine's own
// transform classes and the transform test classes in the registration list.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
class TransformTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        static bool started = false;
        if (started)
            return;
        started = true;
        StartModules({&kBaseClassesModule});
        RegisterTransformTestClasses();
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new TransformTestEnvironment);
} // namespace
