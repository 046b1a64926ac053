#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Time/TimeManager.h"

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

// The test's clock reads the time manager's own start-up reading plus the time the test set, so real time
// since start-up is exactly what the test asks for.
double s_ClockEpoch = 0.0;
double s_ClockSeconds = 0.0;
double TestClock()
{
    return s_ClockEpoch + s_ClockSeconds;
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
    if (m_OwnsTime)
    {
        Object* time = GameManagerByIndex(kTimeManager);
        SetGameManagerByIndex(kTimeManager, nullptr);
        Object::DestroyAndFree(time);
    }
}

void ManagedEngineWorld::SetUsesOnMouseEvents(bool uses)
{
    GetBuildSettings()->usesOnMouseEvents = uses;
}

void ManagedEngineWorld::SetRealTime(double seconds)
{
    using namespace managedengineworlddetail;
    if (!m_OwnsTime)
    {
        TimeManager* time = ProduceManager<TimeManager>(kTimeManager);
        s_ClockEpoch = 0.0;
        s_ClockSeconds = 0.0;
        time->SetRealTimeClock(&TestClock);
        s_ClockEpoch = -time->GetRealtimeSinceStartup();
        m_OwnsTime = true;
    }
    s_ClockSeconds = seconds;
}
