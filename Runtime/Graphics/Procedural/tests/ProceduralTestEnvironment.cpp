// Start-up of the procedural texture tests: the modules the binary links as the player starts them, then
// the class numbering.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"

namespace
{
class ProceduralTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        static bool started = false;
        if (started)
            return;
        started = true;
        SetCurrentThreadAsMain();
        StartLinkedModules();
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new ProceduralTestEnvironment);
} // namespace
