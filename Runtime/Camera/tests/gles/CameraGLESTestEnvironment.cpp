// Start-up of the camera's Mesa tests: the object model, transforms, game code, the device layer, the
// graphics, mesh, shader, renderer and camera modules as the player starts them, then the class numbering.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GameCode/GameCodeModule.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Mesh/MeshModule.h"
#include "Runtime/Graphics/Renderer/RendererModule.h"
#include "Runtime/Serialize/SerializeModule.h"
#include "Runtime/Settings/SettingsModule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Transform/TransformModule.h"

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
        StartModules({&kBaseClassesModule, &kTransformModule, &kGameCodeModule, &kGfxDeviceModule, &kGraphicsModule,
                      &kMeshModule, &kSerializeModule, &kSettingsModule, &kShadersModule, &kRendererModule,
                      &kCameraModule});
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new CameraGLESTestEnvironment);
} // namespace
