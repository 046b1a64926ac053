#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceManager.h"

namespace Game
{
// A device that offers the values a test holds on its codes every tick, as a device reading hardware would.
class ScriptedDevice : public HelmDevice
{
    PRAVIX_OBJECT(ScriptedDevice, HelmDevice)
public:
    ScriptedDevice(const char* name, int32_t listOrder);

    void Update(uint64_t tick, float deltaTime) override;
    bool IsKnown() override { return known; }

    // Adds the code's control on first use; the value is offered every tick from now on.
    void Hold(int32_t code, float value);

    bool known = true;

private:
    float m_Values[kHelmControlTypeCount] = {};
    bool m_Held[kHelmControlTypeCount] = {};
};

// Counts its updates and shut-downs.
class CountingDeviceManager : public HelmDeviceManager
{
    PRAVIX_OBJECT(CountingDeviceManager, HelmDeviceManager)
public:
    CountingDeviceManager() = default;
    void Update(uint64_t, float) override { updates++; }
    void Shutdown() override { shutdowns++; }
    int32_t updates = 0;
    int32_t shutdowns = 0;
};

// The engine's managed API with the input manager reset before and after each test, on a real-time clock
// of 1/32 s per tick that the test advances.
class HelmInputTest : public ::testing::Test
{
protected:
    static constexpr double kTickSeconds = 1.0 / 32.0;

    HelmInputTest();
    ~HelmInputTest() override;

    // Sets the clock to the tick's time and runs one update.
    void Tick(uint64_t tick);

    ManagedEngineWorld world;
};
} // namespace Game
