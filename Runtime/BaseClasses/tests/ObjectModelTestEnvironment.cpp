// Start-up of the object model's tests: the player's start-up with the test classes and the stand-in
// transform in the registration list.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/tests/FakeHierarchy.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"

namespace
{
class ObjectModelTestEnvironment : public testing::Environment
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
        RegisterFakeHierarchyClasses();
        RegisterObjectTestClasses();
        StartRegisteredClasses();
        InstallFakeHierarchy();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new ObjectModelTestEnvironment);
} // namespace
