// Start-up of the GUI event tests: the object model and the behaviours, with the tests' GUI behaviour. The
// GUI event module stays unstarted: its own test starts and cleans it up.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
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
        StartLinkedModule("tessaly_gamecode");
        TestGUIBehaviour::RegisterObjectClass();
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new IMGUIEventsTestEnvironment);
} // namespace
