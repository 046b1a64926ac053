// Start-up of the renderer's Mesa tests: the object model, transforms, the device layer, graphics, meshes,
// shaders and renderers, as the player starts them, then the class numbering.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Mesh/MeshModule.h"
#include "Runtime/Graphics/Renderer/RendererModule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Transform/TransformModule.h"

namespace
{
class RendererGLESTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        static bool started = false;
        if (started)
            return;
        started = true;
        StartModules({&kBaseClassesModule, &kTransformModule, &kGfxDeviceModule, &kGraphicsModule, &kMeshModule,
                      &kShadersModule, &kRendererModule});
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RendererGLESTestEnvironment);
} // namespace
