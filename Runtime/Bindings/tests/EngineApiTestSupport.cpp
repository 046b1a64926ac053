#include "Runtime/Bindings/tests/EngineApiTestSupport.h"

#include "Platform/Pravix/Exceptions.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace
{
template <class T> T* ProduceManager(ManagerIndex index)
{
    Object* object = Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    object->ResetToDefaults();
    SetGameManagerByIndex(index, static_cast<GameManager*>(object));
    return static_cast<T*>(object);
}
} // namespace

void EngineApiTest::SetUp()
{
    SetCurrentThreadAsMain();
    RegisterAllInternalCalls();
    InstallManagedObjectService();
    m_Tags = ProduceManager<TagManager>(kTagManager);
    m_DelayedCalls = ProduceManager<DelayedCallManager>(kDelayedCallManager);
    SetGameTimeService(&m_Clock);
    m_Scripting = ProduceManager<PravixManager>(kPravixManager);
    m_Scripting->SetAssemblyNames({EngineString("TessalyEngine.dll"), EngineString("Game.dll")});
    m_Scripting->AwakeAfterLoad(kDidLoadFromCode);
}

void EngineApiTest::TearDown()
{
    m_DelayedCalls->ClearAll();
    SetGameTimeService(nullptr);
    for (ManagerIndex index : {kPravixManager, kDelayedCallManager, kTagManager})
    {
        Object* manager = GameManagerByIndex(index);
        SetGameManagerByIndex(index, nullptr);
        Object::DestroyAndFree(manager);
    }
}

void EngineApiTest::RunFrame()
{
    m_Clock.m_Frame++;
    m_DelayedCalls->Update(kRunFixedFrameRate);
    m_DelayedCalls->Update(kRunDynamicFrameRate);
}

std::string ManagedOutcome(const std::function<std::string()>& call)
{
    try
    {
        return call();
    }
    catch (pravix::Exception* exception)
    {
        return std::string(exception->GetClass()->name) + ": " + exception->GetMessage()->ToUTF8();
    }
}
