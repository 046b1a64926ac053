#include "Runtime/Bindings/tests/ApplicationServicesTestSupport.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Time/TimeManager.h"

double ApplicationServicesTest::s_RealTime = 0.0;

namespace
{
template <class T> T* ProduceLoadedManager(ManagerIndex index)
{
    Object* object = Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    object->ResetToDefaults();
    SetGameManagerByIndex(index, static_cast<GameManager*>(object));
    return static_cast<T*>(object);
}
} // namespace

void ApplicationServicesTest::SetUp()
{
    EngineApiTest::SetUp();
    m_Input = ProduceLoadedManager<InputManager>(kInputManager);
    m_Time = ProduceLoadedManager<TimeManager>(kTimeManager);
    s_RealTime = 0.0;
    m_Time->SetRealTimeClock([] { return s_RealTime; });
    m_Time->ResetTime();
}

void ApplicationServicesTest::TearDown()
{
    for (ManagerIndex index : {kInputManager, kTimeManager})
    {
        Object* manager = GameManagerByIndex(index);
        SetGameManagerByIndex(index, nullptr);
        Object::DestroyAndFree(manager);
    }
    EngineApiTest::TearDown();
}
