#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A boss's place in the fight: the two anchor points it moves between, the one it stands at, and how many
// summonings it has made since it last devoured a minion.
class BossState : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BossState, TessalyEngine::PravixBehaviour)
public:
    BossState() = default;
    PRAVIX_FIELD(anchorPoints, pravix::kFieldPublic, pravix::Ref<pravix::Array<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(anchorIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 0;
};

// On a boss's summoned minion: the boss action whose computer weight a devour raises, and the link the
// computer players read when they move it.
class MinionMarker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MinionMarker, TessalyEngine::PravixBehaviour)
public:
    MinionMarker() = default;
    PRAVIX_FIELD(ownerActionName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(bossLink, pravix::kFieldPublic, int32_t) = 0;
};

// The boss's vanishing and reappearance on the grid point, with or without its sounds, its action then
// spent; the acting unit of the action moves.
pravix::Routine MakeBossRelocationRoutine(ActionScriptBase* action, TessalyEngine::Vector2 point, bool withSounds);
// Every active computer-side minion loses its link to the boss.
void ReleaseMinions();

// Eats the minion on the target cell: its summoner action favoured again and the boss's summon count back to
// 0; a unit that is no minion ends the action at once. It aims at the other units of the boss's own side, its
// minions among them, never at the party's.
class DevourMinionAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DevourMinionAction, ActionScriptBase)
public:
    DevourMinionAction() { targetMode = kOtherAlliesInRange; }
    static constexpr pravix::TextConstant<"devour"> DevourSound{};
    static constexpr pravix::TextConstant<"devour"> DevourAnimation{};
    static constexpr int32_t kDevourDamage = 190589;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Moves the boss to the reachable cell nearest its other anchor point and releases its minions; where no
// cell can be reached it stays at the anchor it has.
class RelocateAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RelocateAction, ActionScriptBase)
public:
    RelocateAction() = default;
    static constexpr pravix::TextConstant<"boss_vanish"> VanishAnimation{};
    static constexpr pravix::TextConstant<"boss_appear"> AppearAnimation{};
    static constexpr pravix::TextConstant<"boss_vanish_a"> VanishSoundA{};
    static constexpr pravix::TextConstant<"boss_vanish_b"> VanishSoundB{};
    static constexpr pravix::TextConstant<"boss_appear"> AppearSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
