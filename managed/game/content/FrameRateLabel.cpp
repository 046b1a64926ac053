#include "managed/game/content/FrameRateLabel.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(FrameRateLabel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
constexpr float kRefreshSeconds = 0.1f;
} // namespace

pravix::String* FrameRateLabel::RateText(float deltaTime, int32_t& rate)
{
    // A frame that took no time has no rate to show, and 1 / 0 has no integer.
    if (!(deltaTime > 0.0f))
        return pravix::String::Empty();
    rate = TessalyEngine::Mathf::FloorToInteger(1.0f / deltaTime);
    return pravix::String::Concat(Prefix(), pravix::Int32::ToString(rate));
}

void FrameRateLabel::Start()
{
    label = GetComponent<UILabel>();
    StartCoroutine(MakeUpdateRoutine());
    show = false;
}

pravix::Routine FrameRateLabel::MakeUpdateRoutine()
{
    label->SetText(show ? RateText(TessalyEngine::Time::GetDeltaTime(), value) : pravix::String::Empty());
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kRefreshSeconds);
    StartCoroutine(MakeUpdateRoutine());
}
} // namespace Game
