#include "managed/game/actions/LightStrikeAction.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/SlamStrikeAction.h"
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

GAME_CLASS(LightStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine LightStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Sound(SwingSound(), 0.6f, 1.0f, 0.76f);
    Steps::Sound(SwingSecondSound(), 0.6f, 1.0f, 0.88f);
    Steps::Animation(this, SlamStrikeAction::StrikeAnimation(), true);
    co_yield Steps::WaitForFrame(this, 8);
    pravix::Ref<ActionResolver> struck = strike->target;
    if (strike->dodged)
        co_yield Steps::Evade(this, struck);
    else
    {
        Steps::HurtEffectAt(struck);
        Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
