// Start-up of the procedural texture tests: the object model, the device layer, textures, materials and
// the procedural module, as the player starts them, then the class numbering.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Procedural/ProceduralModule.h"
#include "Runtime/Shaders/ShadersModule.h"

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
        StartModules(
            {&kBaseClassesModule, &kGfxDeviceModule, &kGraphicsModule, &kShadersModule, &kGraphicsProceduralModule});
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new ProceduralTestEnvironment);
} // namespace
