#include "managed/game/input/tests/HelmTestWorld.h"

#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"

GAME_CLASS(ScriptedDevice, Game::HelmDevice) {}
GAME_CLASS(CountingDeviceManager, Game::HelmDeviceManager) {}

namespace
{
testing::Environment* const s_Engine = testing::AddGlobalTestEnvironment(NewManagedEngineEnvironment());
} // namespace

namespace Game
{
ScriptedDevice::ScriptedDevice(const char* name, int32_t listOrder) : HelmDevice(pravix::String::FromUTF8(name))
{
    ListOrder = listOrder;
}

void ScriptedDevice::Update(uint64_t tick, float)
{
    for (int32_t code = 0; code < kHelmControlTypeCount; code++)
        if (m_Held[code])
            FeedValue(code, m_Values[code], tick);
}

void ScriptedDevice::Hold(int32_t code, float value)
{
    if (!HasControl(code))
        AddControl(code, HelmControlTypeName(code));
    m_Values[code] = value;
    m_Held[code] = true;
}

HelmInputTest::HelmInputTest()
{
    world.SetRealTime(0.0);
    HelmInputManager::RunReset();
    HelmInputManager::SetYAxisInverted(false);
}

HelmInputTest::~HelmInputTest()
{
    HelmInputManager::RunReset();
    HelmInputManager::SetYAxisInverted(false);
}

void HelmInputTest::Tick(uint64_t tick)
{
    world.SetRealTime(static_cast<double>(tick) * kTickSeconds);
    HelmInputManager::RunUpdate();
}
} // namespace Game
