#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Color.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteBase.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
using TessalyEngine::Mathf;

void MessageFeed::StartGaugeTween(int32_t from, int32_t to)
{
    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(TweenText::From(), pravix::BoxValue(static_cast<float>(from)));
    args->SetItem(TweenText::To(), pravix::BoxValue(static_cast<float>(to)));
    args->SetItem(TweenText::Duration(), pravix::BoxValue(0.5f));
    args->SetItem(TweenText::OnUpdate(), GaugeUpdateMethod());
    if (TessalyEngine::Mathf::AbsInt(to - from) > 10)
    {
        args->SetItem(TweenText::OnStart(), GaugeStartMethod());
        args->SetItem(TweenText::OnComplete(), GaugeCompleteMethod());
    }
    TweenEngine::TweenValue(GetGameObject(), args);
}

void MessageFeed::ShowGaugeValue(float value)
{
    // The tween counts in floats; the label shows whole points.
    const int32_t points = static_cast<int32_t>(value);
    const int32_t gaugeMax = GaugeMax();
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(2);
    (*arguments)[0] = pravix::BoxValue(points);
    (*arguments)[1] = pravix::BoxValue(gaugeMax);
    gaugeLabel->SetText(pravix::String::Format(GaugeNumberFormat(), arguments));
    if (gaugeMax >= 1)
        gaugeFill->SetFillAmount(Mathf::Interpolate(gaugeFill->GetFillAmount(),
                                                    static_cast<float>(points) / static_cast<float>(gaugeMax), 0.1f));
}

void MessageFeed::ShrinkGauge()
{
    if (ScreenInfo::GetFormClass() != 0)
        TweenEngine::StartScale(gaugeGroup, TessalyEngine::Vector3::MulScalar(m_GaugeRestScale, 0.8f), 0.2f);
}

void MessageFeed::RestoreGauge()
{
    if (ScreenInfo::GetFormClass() != 0)
        TweenEngine::StartScale(gaugeGroup, m_GaugeRestScale, 0.2f);
}

pravix::Routine MessageFeed::MakeTimedRoutine(float amount)
{
    co_yield StartCoroutine(MakeRoutine(Mathf::RoundToInteger(amount)));
}

pravix::Routine MessageFeed::MakeRoutine(int32_t amount)
{
    StartCoroutine(GaugeAddRoutine(amount));
    co_return;
}

pravix::Routine MessageFeed::GaugeAddRoutine(int32_t amount)
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.5f);
    GameStateHub* hub = GameStateHub::Instance();
    const float bonus = PlayerProfile::Instance()->GetBonusStats()->extra19;
    const int32_t gaugeMax = GaugeMax();
    const auto added = TruncateToInt(static_cast<float>(amount) * (1 + bonus));
    hub->carriedValue = Mathf::ClampRange(hub->carriedValue + added, 0, gaugeMax);
    if (hub->carriedValue == gaugeMax)
        AchievementReporter::Instance()->ReportAchievement16();
    StartCoroutine(GaugeBlinkRoutine());
}

pravix::Routine MessageFeed::GaugeBlinkRoutine()
{
    TessalyEngine::GameObject* fill = gaugeFill->GetGameObject();
    KiteTweenColor::StartOn(fill, 0.5f, TessalyEngine::Color(0, 0, 1, 1));
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.5f);
    KiteTweenColor::StartOn(fill, 0.5f, TessalyEngine::Color(1, 1, 1, 1));
}
} // namespace Game
