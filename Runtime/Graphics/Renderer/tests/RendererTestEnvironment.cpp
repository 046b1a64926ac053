// Start-up of the renderer tests: the player's start-up with the object model, transform, device, graphics,
// mesh, shader and renderer modules, and the tests' renderer and listener among the classes.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Mesh/MeshModule.h"
#include "Runtime/Graphics/Renderer/RendererModule.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Transform/TransformModule.h"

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
        StartModules({&kBaseClassesModule, &kTransformModule, &kGfxDeviceModule, &kGraphicsModule, &kMeshModule,
                      &kShadersModule, &kRendererModule});
        RegisterRendererTestClasses();
        StartRegisteredClasses();
        RegisterRendererTestHandlers();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RendererTestEnvironment);
} // namespace
