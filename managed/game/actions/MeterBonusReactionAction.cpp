#include "managed/game/actions/MeterBonusReactionAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ReactionTexts.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/KitePivot.h"

GAME_CLASS(MeterBonusReactionAction, Game::TriggeredActionBase) {}

namespace Game
{
pravix::Routine MeterBonusReactionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Object* event = linkedObject.Get();
    if (event != nullptr && event->GetClass() == ExpectedEvent::StaticClass())
    {
        const float gain = meterGain * (ReactionTexts::MeterGainBonus() + 1);
        ReactionTexts::Notice(TextKey(), pravix::Int32::ToString(TessalyEngine::Mathf::RoundToInteger(gain)));
        co_yield ReactionTexts::MeterGain(this, meterGain * (ReactionTexts::MeterGainBonus() + 1));
    }
    co_yield Steps::WaitSeconds(0.1f);
    ReleaseReaction();
}
} // namespace Game
