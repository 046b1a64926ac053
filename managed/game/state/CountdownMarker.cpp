#include "managed/game/state/CountdownMarker.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(CountdownMarker, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void CountdownMarker::Awake()
{
    pravix::List<pravix::Ref<CountdownMarker>>* markers = GameStateHub::Instance()->countdownMarkers;
    if (!markers->Contains(this))
        markers->Add(this);
}

void CountdownMarker::Start()
{
    if (TessalyEngine::Transform* pulse = GetTransform()->Find(PulseChildName()))
    {
        pulseObject = pulse->GetGameObject();
        pulseObject->SetActive(true);
    }
    if (TessalyEngine::Transform* label = GetTransform()->Find(LabelChildName()))
        numberLabel = label->GetGameObject()->GetComponent<UILabel>();
    Refresh();
}

int32_t CountdownMarker::GetRemaining()
{
    return targetRound - GameStateHub::Instance()->roundNumber;
}

void CountdownMarker::Refresh()
{
    if (Object::IsAlive(numberLabel))
        numberLabel->SetText(pravix::Int32::ToString(GetRemaining()));
    if (Object::IsAlive(pulseObject))
        TweenEngine::StartAmountTween(pulseObject, TessalyEngine::Vector3(kPulseAmount, kPulseAmount, 0),
                                      kPulseSeconds);
}
} // namespace Game
