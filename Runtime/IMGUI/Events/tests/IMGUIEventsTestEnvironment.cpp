// Start-up of the GUI event tests: the object model and the behaviours, with the tests' GUI behaviour.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/GameCode/GameCodeModule.h"
#include "Runtime/IMGUI/Events/tests/TestGUIBehaviour.h"

namespace
{
class IMGUIEventsTestEnvironment : public testing::Environment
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
        TestGUIBehaviour::RegisterObjectClass();
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new IMGUIEventsTestEnvironment);
} // namespace
