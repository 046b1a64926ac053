#pragma once
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Bindings/tests/FakeBindingPlatform.h"

class InputManager;
class TimeManager;

// The engine API test with the application services' managers loaded: an input manager and a time
// manager on a real-time clock the test sets, and a fake platform.
class ApplicationServicesTest : public EngineApiTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    InputManager* m_Input = nullptr;
    TimeManager* m_Time = nullptr;
    FakeBindingPlatform m_Platform;
    static double s_RealTime;
};
