// Start-up of the object model's tests: the player's start-up of the modules the binary links, with the
// test classes and the stand-in transform.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/tests/FakeHierarchy.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Core/Modules/LinkedModules.h"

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
        StartLinkedModules();
        RegisterFakeHierarchyClasses();
        RegisterObjectTestClasses();
        StartRegisteredClasses();
        InstallFakeHierarchy();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new ObjectModelTestEnvironment);
} // namespace
