#include "managed/game/actions/MarkedSweepAction.h"

#include <cstdint>
#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/LongPushMarker.h"
#include "managed/game/actions/StrikeCleaveBurstActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(MarkedSweepAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// The first of the owner's actions whose object's name holds the text, which must be a basic strike.
BasicStrikeAction* SweepCompanion(GridUnit* unit)
{
    if (unit->actions == nullptr)
        return nullptr;
    for (int32_t i = 0; i < unit->actions->Count(); i++)
    {
        ActionScriptBase* action = (*unit->actions)[i];
        if (action == nullptr || !action->GetGameObject()->GetName()->Contains(MarkedSweepAction::CompanionText()))
            continue;
        return pravix::Cast<BasicStrikeAction>(action);
    }
    return nullptr;
}

void ShowSweepBonus(int32_t bonus)
{
    pravix::String* text = LanguageSettings::Instance()
                               ->GetTextOr(MarkedSweepAction::BonusTextKey(), TextTableNames::Definitions(),
                                           MarkedSweepAction::BonusFallback())
                               ->Replace(MarkedSweepAction::BonusPlaceholder(), pravix::Int32::ToString(bonus));
    Steps::Note([&] { return "bonus " + std::to_string(bonus) + " shown: " + text->ToUTF8(); });
    if (MessageFeed* feed = MessageFeed::Instance())
        feed->ShowText(text, false);
}
} // namespace

pravix::Routine MarkedSweepAction::MakeFlashRoutine(ActionResolver* targetArgument)
{
    pravix::Ref<ActionResolver> flashed = targetArgument;
    for (int32_t i = 0; i < 4; i++)
    {
        if (!TessalyEngine::Object::IsAlive(flashed))
            co_return;
        Steps::HurtEffectAt(flashed);
        co_yield Steps::WaitSeconds(0.2f);
    }
}

pravix::Routine MarkedSweepAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, 40);
    Steps::Animation(this, SweepAnimation(), true);
    Steps::Sound(SweepSound(), 0.62f, 1.0f, 0.32f);
    int32_t amount = Steps::ScaledRoll(this, power);
    pravix::Ref<TeamMember> member = unit->member;
    amount = TruncateToInt(static_cast<float>(amount) *
                           (1.0f + pravix::Ref<TeamMember>(member)->GetStatBonusA() + member->GetStatBonus()));
    pravix::Ref<BasicStrikeAction> companion = SweepCompanion(unit);
    const bool longPush = unit->GetComponent<LongPushMarker>() != nullptr;
    co_yield Steps::WaitForNamedFrame(this, SweepFrame());
    pravix::Ref<CellList> cells = unit->targetCells;
    const int32_t distance = GridBoard::ManhattanDistance(Vector2(unit->cellX, unit->cellY), targetCell);
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        const Vector2 cell = (*cells)[i];
        int32_t cellAmount = amount;
        if (companion != nullptr && distance > 1)
        {
            const float bonus = static_cast<float>(distance) * (static_cast<float>(amount) * companion->power);
            cellAmount = TruncateToInt(static_cast<float>(amount) + bonus);
            ShowSweepBonus(TruncateToInt(bonus));
        }
        GridUnit::FaceTowardCell(unit, cell.x, cell.y);
        pravix::Ref<ActionResolver> struck = StrikeCleaveBurstActionSteps::MarkedOccupant(cell);
        if (struck == nullptr)
            continue;
        StartCoroutine(MakeFlashRoutine(struck).Get());
        Steps::Strike(this, struck, cellAmount, owner);
        co_yield Steps::Knockback(this, struck, longPush ? 5 : 1);
    }
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.2f);
}
} // namespace Game
