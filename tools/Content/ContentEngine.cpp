#include "tools/Content/ContentEngine.h"

#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GameCode/GameCodeModule.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Mesh/MeshModule.h"
#include "Runtime/Graphics/Renderer/RendererModule.h"
#include "Runtime/Input/InputModule.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics2D/Components/Physics2DComponentsModule.h"
#include "Runtime/Pravix/ScriptingRuntime.h"
#include "Runtime/Scenes/ScenesModule.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingModule.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializeModule.h"
#include "Runtime/Settings/SettingsModule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Time/TimeModule.h"
#include "Runtime/Transfer/TransferObjectService.h"
#include "Runtime/Transform/TransformModule.h"

namespace contentenginedetail
{
// The engine modules the tool links; referencing each record links its unit (see the player's start-up).
constexpr const ModuleRegistration* kContentModules[] = {
    &kAnimationModule,
    &kAudioModule,
    &kBaseClassesModule,
    &kCameraModule,
    &kGameCodeModule,
    &kGfxDeviceModule,
    &kGraphicsModule,
    &kInputModule,
    &kMeshModule,
    &kPhysicsModule,
    &kPhysics2DComponentsModule,
    &kRendererModule,
    &kScenesModule,
    &kScriptingModule,
    &kSerializeModule,
    &kSettingsModule,
    &kShadersModule,
    &kTimeModule,
    &kTransformModule,
};
} // namespace contentenginedetail

void StartContentEngine()
{
    static bool s_Started = false;
    if (s_Started)
        return;
    s_Started = true;
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    StartModules(contentenginedetail::kContentModules);
    StartRegisteredClasses();
    InitPersistentManager();
    if (GetTransferObjectService() == nullptr)
        SetTransferObjectService(&GetObjectModelTransferService());
}

bool StartContentScripting(const std::vector<EngineString>& assemblyNames, std::string& error)
{
    if (assemblyNames.empty())
        return true;
    if (PravixManager* running = PravixManagerInstance())
    {
        if (running->GetAssemblyNames() == assemblyNames)
            return true;
        error = "The scripting manager already runs other managed assemblies.";
        return false;
    }
    // The images are linked into the tool: the folders only have to exist.
    const char* arguments[] = {""};
    if (!InitializeScriptingRuntime(&RegisterAllInternalCalls, ".", ".", 1, arguments))
    {
        error = "The managed runtime did not start.";
        return false;
    }
    auto* manager = static_cast<PravixManager*>(
        Object::Produce(PravixManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    manager->ResetToDefaults();
    manager->SetAssemblyNames(assemblyNames);
    SetGameManagerByIndex(kPravixManager, manager);
    manager->AwakeAfterLoad(kDidLoadFromCode);
    return true;
}
