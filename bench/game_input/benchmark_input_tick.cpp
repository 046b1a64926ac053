#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Input/InputManager.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmEngineDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/profiles/GameKeyboardProfile.h"

namespace inputbench
{
constexpr int32_t kDevices = 8;
constexpr int32_t kControls = 26;
// The standard controls and four menu buttons: a full game pad.
constexpr int32_t kCodes[kControls] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                       14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27};

// The value offered to control `slot` of device `device` at a tick: a few controls move every tick.
float OfferedValue(int32_t device, int32_t slot, uint64_t tick)
{
    return ((slot + device + static_cast<int32_t>(tick)) % 7 == 0) ? 0.75f : 0.0f;
}
} // namespace inputbench

namespace Game
{
class BenchPad : public HelmDevice
{
    PRAVIX_OBJECT(BenchPad, HelmDevice)
public:
    explicit BenchPad(int32_t index) : HelmDevice(pravix::Literal<"pad">()), m_Index(index)
    {
        ListOrder = index;
        for (int32_t code : inputbench::kCodes)
            AddControl(code, pravix::Literal<"control">());
    }
    void Update(uint64_t tick, float) override
    {
        for (int32_t slot = 0; slot < inputbench::kControls; slot++)
            FeedValue(inputbench::kCodes[slot], inputbench::OfferedValue(m_Index, slot, tick), tick);
    }

private:
    int32_t m_Index = 0;
};
} // namespace Game

GAME_CLASS(BenchPad, Game::HelmDevice) {}

namespace inputbench
{
void ManagerTick(benchmark::State& state)
{
    SetCurrentThreadAsMain();
    RegisterAllInternalCalls();
    Game::HelmInputManager::RunReset();
    Game::HelmInputManager::RunSetup();
    for (int32_t i = 0; i < kDevices; i++)
        Game::HelmInputManager::AttachDevice(pravix::NewObject<Game::BenchPad>(i));
    for (auto _ : state)
        Game::HelmInputManager::RunUpdate();
    benchmark::DoNotOptimize(Game::HelmInputManager::CurrentDevice());
    Game::HelmInputManager::RunReset();
}
BENCHMARK(ManagerTick)->Name("InputTick/Manager");

constexpr int32_t kPads = 4;
constexpr int32_t kPadAxes = 6;
constexpr int32_t kTableTicks = 64;

// The engine's joystick axes and held keys at each tick of a repeating table: the pads' axes swing, W and
// the space bar go down and up now and then.
float TableAxis(int32_t tick, int32_t pad, int32_t axis)
{
    return std::sin(0.3f * static_cast<float>(tick + 7 * pad + 3 * axis));
}
bool TableKey(int32_t tick, int32_t key)
{
    return (tick + key) % 16 < 4;
}

// Four pads matched to the first classic-pad profile by the joystick manager and the keyboard profile's
// device, their sources read from the engine inputs the table sets at every tick.
// The engine with the managed API, started on first use and kept for the run.
ManagedEngineWorld& StartedWorld()
{
    static ManagedEngineWorld* const s_World = []
    {
        InitCleanupRegistry::Global().ExecuteInitializations();
        pravix::InitializeRuntime();
        NewManagedEngineEnvironment()->SetUp();
        return new ManagedEngineWorld();
    }();
    return *s_World;
}

void ProfiledTick(benchmark::State& state)
{
    ManagedEngineWorld& world = StartedWorld();
    // The first classic pad's platform text and the keyboard profile's own.
    world.SetSystemTexts("Macintosh OS X", "bench");
    std::vector<std::string> names;
    for (int32_t pad = 1; pad <= kPads; pad++)
    {
        names.push_back("Gamepad 01");
        for (int32_t axis = 0; axis < kPadAxes; axis++)
            world.DefineJoystickAxis(("joystick " + std::to_string(pad) + " analog " + std::to_string(axis)).c_str(),
                                     pad, axis);
    }
    world.SetJoystickNames(names);
    Game::HelmInputManager::RunReset();
    Game::HelmInputManager::RunSetup();
    Game::HelmInputManager::AttachDevice(
        pravix::NewObject<Game::HelmEngineDevice>(pravix::NewObject<Game::GameKeyboardProfile>()));
    if (Game::HelmInputManager::Devices()->Count() != kPads + 1)
        state.SkipWithError("the pads or the keyboard did not get their devices");
    InputManager& input = world.Input();
    int32_t tick = 0;
    for (auto _ : state)
    {
        tick = (tick + 1) % kTableTicks;
        for (int32_t pad = 0; pad < kPads; pad++)
            for (int32_t axis = 0; axis < kPadAxes; axis++)
                input.SetJoystickAxis(pad + 1, axis, TableAxis(tick, pad, axis));
        input.UpdateAxes(0.0f);
        input.SetKeyState(119, TableKey(tick, 0));
        input.SetKeyState(32, TableKey(tick, 1));
        Game::HelmInputManager::RunUpdate();
        input.ClearPerFrameStates();
    }
    benchmark::DoNotOptimize(Game::HelmInputManager::CurrentDevice());
    Game::HelmInputManager::RunReset();
}
BENCHMARK(ProfiledTick)->Name("InputTick/ProfiledPads");

// Per control: offer the value (largest magnitude of the tick), commit it over the last one and note a
// change; per device: the latest change tick, and the newest device.
void PlainLoop(benchmark::State& state)
{
    struct Control
    {
        float next, current, last;
        uint64_t changeTick;
    };
    Control controls[kDevices][kControls] = {};
    uint64_t activeTick[kDevices] = {};
    int32_t current = -1;
    uint64_t tick = 0;
    for (auto _ : state)
    {
        tick++;
        for (int32_t d = 0; d < kDevices; d++)
            for (int32_t s = 0; s < kControls; s++)
            {
                Control& c = controls[d][s];
                c.next = 0.0f;
                const float value = OfferedValue(d, s, tick);
                if (std::fabs(value) > std::fabs(c.next))
                    c.next = value;
            }
        for (int32_t d = 0; d < kDevices; d++)
            for (int32_t s = 0; s < kControls; s++)
            {
                Control& c = controls[d][s];
                c.last = c.current;
                c.current = c.next;
                if (std::fabs(c.current - c.last) > 1e-7f)
                {
                    c.changeTick = tick;
                    activeTick[d] = tick;
                }
            }
        for (int32_t d = 0; d < kDevices; d++)
            if (current < 0 || activeTick[d] > activeTick[current])
                current = d;
        benchmark::DoNotOptimize(controls);
    }
    benchmark::DoNotOptimize(current);
}
BENCHMARK(PlainLoop)->Name("InputTick/PlainLoop");
} // namespace inputbench
