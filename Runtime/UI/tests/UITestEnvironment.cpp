// Start-up of the canvas tests: the player's start-up of the modules the binary links, with the tests'
// listener class.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/UI/tests/UITestScene.h"

namespace
{
class UITestEnvironment : public testing::Environment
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
        uitest::HierarchyListener::RegisterObjectClass();
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new UITestEnvironment());
} // namespace
