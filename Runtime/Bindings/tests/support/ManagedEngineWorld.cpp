#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Settings/BuildSettings.h"

namespace managedengineworlddetail
{
constexpr ManagerIndex kManagers[] = {kPravixManager, kBuildSettingsManager, kInputManager, kTagManager};

template <class T> T* ProduceManager(ManagerIndex index)
{
    Object* object = Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    object->ResetToDefaults();
    SetGameManagerByIndex(index, static_cast<GameManager*>(object));
    return static_cast<T*>(object);
}
} // namespace managedengineworlddetail

ManagedEngineWorld::ManagedEngineWorld()
{
    using namespace managedengineworlddetail;
    SetCurrentThreadAsMain();
    RegisterAllInternalCalls();
    InstallManagedObjectService();
    ProduceManager<TagManager>(kTagManager);
    ProduceManager<BuildSettings>(kBuildSettingsManager);
    m_Input = ProduceManager<InputManager>(kInputManager);
    PravixManager* scripting = ProduceManager<PravixManager>(kPravixManager);
    scripting->SetAssemblyNames({EngineString("TessalyEngine.dll"), EngineString("Game.dll")});
    scripting->AwakeAfterLoad(kDidLoadFromCode);
}

ManagedEngineWorld::~ManagedEngineWorld()
{
    for (ManagerIndex index : managedengineworlddetail::kManagers)
    {
        Object* manager = GameManagerByIndex(index);
        SetGameManagerByIndex(index, nullptr);
        Object::DestroyAndFree(manager);
    }
}

void ManagedEngineWorld::SetUsesOnMouseEvents(bool uses)
{
    GetBuildSettings()->usesOnMouseEvents = uses;
}
