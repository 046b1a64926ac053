// Start-up of the transform tests: the player's start-up of the modules the binary links, with the
// transform test classes.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Core/Modules/LinkedModules.h"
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
        StartLinkedModules();
        RegisterTransformTestClasses();
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new TransformTestEnvironment);
} // namespace
