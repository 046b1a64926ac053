// Start-up of the shader tests: the object model, the device layer, the transforms (which wind zones
// read) and the shader module, as the player starts them, then the class numbering.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Transform/TransformModule.h"

namespace
{
class ShadersTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        static bool started = false;
        if (started)
            return;
        started = true;
        StartModules({&kBaseClassesModule, &kGfxDeviceModule, &kTransformModule, &kShadersModule});
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new ShadersTestEnvironment);
} // namespace
