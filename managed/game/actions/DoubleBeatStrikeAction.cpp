#include "managed/game/actions/DoubleBeatStrikeAction.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BasicStrikeAction.h"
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

GAME_CLASS(DoubleBeatStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine DoubleBeatStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, DoubleAnimation(), true);
    co_yield Steps::WaitForFrame(this, 5);
    pravix::Ref<ActionResolver> struck = strike->target;
    if (strike->dodged)
        co_yield Steps::Evade(this, struck);
    else
    {
        Steps::HurtEffectAt(struck);
        Steps::Sound(BeatSound(), 0.6f, 1.0f, 0);
        Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
        co_yield Steps::WaitForFrame(this, 8);
        Steps::HurtEffectAt(struck);
        Steps::Sound(BeatSound(), 0.6f, 1.0f, 0);
        co_yield Steps::Knockback(this, struck, 2);
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
