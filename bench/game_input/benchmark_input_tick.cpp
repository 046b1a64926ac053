#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"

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
