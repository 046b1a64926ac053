// Start-up of the renderer tests: the player's start-up of the modules the binary links, with the tests'
// renderer and listener among the classes.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"

namespace
{
class RendererTestEnvironment : public testing::Environment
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
        RegisterRendererTestClasses();
        StartRegisteredClasses();
        RegisterRendererTestHandlers();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RendererTestEnvironment);
} // namespace
