#include "bench/camera/CameraBenchStartup.h"

#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/tests/CameraObjects.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Transform/Transform.h"

void StartCameraBenchModules()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartLinkedModules();
    StartRegisteredClasses();
}

Shader* LoadBenchShader(const char* name)
{
    const std::string path = std::string(TESSALY_SHADER_ASSETS_DIR) + "/" + name;
    SerializedFile* file = new SerializedFile();
    auto* loaded = static_cast<Shader*>(
        Object::Produce(Shader::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectFromNonMainThread));
    if (file->InitializeRead(path.c_str(), 1 << 16, 0, 0, -1) == 0)
        file->ReadObject(1, 1, true, nullptr, nullptr, *loaded);
    file->Release();
    loaded->PostLoadPrepare();
    loaded->AwakeAfterLoad(kDidLoadThreaded);
    return loaded;
}

Camera* NewMainTargetCamera(Transform** transformOut)
{
    Camera* camera = NewCameraObject(transformOut);
    GameObject* gameObject = camera->GetGameObjectPtr();
    camera->m_ClearFlags = 2;
    const glestest::Target& main = glestest::MainTarget();
    RenderSurfaceBase* colors[1] = {main.color};
    RenderTexture* owners[1] = {nullptr};
    camera->SetTargetBuffers(nullptr, 1, colors, main.depth, owners);
    gameObject->Activate();
    camera->ResetAspect();
    camera->SetEnabled(false);
    return camera;
}
