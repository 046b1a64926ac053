// Start-up of the camera's Mesa tests: the modules the binary links as the player starts them, then the
// class numbering.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Modules/LinkedModules.h"

namespace
{
class CameraGLESTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        static bool started = false;
        if (started)
            return;
        started = true;
        // Four workers on every machine, so that the render loops cut their draws into the same chunks.
        CreateWorkerJobQueue("Camera Test Jobs", "Camera Test Worker", 4);
        StartLinkedModules();
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new CameraGLESTestEnvironment);
} // namespace
