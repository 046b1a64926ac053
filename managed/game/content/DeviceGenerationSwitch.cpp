#include "managed/game/content/DeviceGenerationSwitch.h"

#include "managed/engine/Device.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/filters/TvFilterBase.h"

GAME_CLASS(DeviceGenerationSwitch, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
constexpr float kTimeWrap = 9.0f;
} // namespace

void DeviceGenerationSwitch::Awake()
{
    filterOff = FilterOffOn(TessalyEngine::iOS::Device::GetGeneration());
}

void DeviceGenerationSwitch::OnEnable()
{
    if (!filterOff)
        target->SetEnabled(true);
}

void DeviceGenerationSwitch::Update()
{
    const float advanced = target->time + 0.5f * TessalyEngine::Time::GetDeltaTime();
    target->time = TessalyEngine::Mathf::Wrap(advanced, kTimeWrap) + 1.0f;
}

// A scene's unload may destroy the filter before the switch: there is nothing left to turn off then.
void DeviceGenerationSwitch::OnDisable()
{
    if (TessalyEngine::Object::IsAlive(target.Get()))
        target->SetEnabled(false);
}
} // namespace Game
