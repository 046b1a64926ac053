#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The wind-up several of the boosts share.
inline constexpr pravix::TextConstant<"wind_up"> BoostWindUpAnimation{};

// Gives the target an empowerment: its attack scale effectFactor, its move bonus effectValue.
class EmpowerAction : public ActionScriptBase
{
    PRAVIX_OBJECT(EmpowerAction, ActionScriptBase)
public:
    EmpowerAction() = default;

    static constexpr pravix::TextConstant<"empower_cast"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};

// The acting unit draws one boost from the target and from every computer unit around the target cell.
class SquadRallyAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SquadRallyAction, ActionScriptBase)
public:
    SquadRallyAction() = default;

    static constexpr int32_t kReactionId = 71;
    static constexpr pravix::TextConstant<"squad_rally"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};

// Answers its unit's event by charging the unit's actions by the member's scaled stat, with a line in the
// feed. A unit without a member charges by 0; without a feed no line shows; the raise is lowered either way.
class ChargeReactionAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(ChargeReactionAction, TriggeredActionBase)
public:
    ChargeReactionAction() = default;

    static constexpr pravix::TextConstant<"reaction_charge"> ChargeTextKey{};
    static constexpr pravix::TextConstant<"General"> TextTable{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Heals the acting unit by healFactor of its maximum, then boosts it.
class SecondWindAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SecondWindAction, ActionScriptBase)
public:
    SecondWindAction() = default;

    static constexpr int32_t kReactionId = 31;
    static constexpr pravix::TextConstant<"second_wind"> OwnAnimation{};
    static constexpr pravix::TextConstant<"second_wind"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.15f;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};

// Heals the unit on each marked cell by a share of its own maximum and boosts it, one after another.
class MassHealAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MassHealAction, ActionScriptBase)
public:
    MassHealAction() = default;

    static constexpr int32_t kReactionId = 24;
    static constexpr float kHealShare = 0.3f;
    static constexpr float kEffectFactor = 0.3f;
    static constexpr int32_t kEffectTurns = 3;
    static constexpr pravix::TextConstant<"mass_heal"> OwnAnimation{};
    static constexpr pravix::TextConstant<"mass_heal"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// A harmful effect on the target: hits on it deal effectFactor more.
class HexAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HexAction, ActionScriptBase)
public:
    HexAction() = default;

    static constexpr int32_t kReactionId = 55;
    static constexpr pravix::TextConstant<"hex"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.5f;
};

// The acting unit guards itself and takes a boost, holding its pose meanwhile.
class FortifyAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FortifyAction, ActionScriptBase)
public:
    FortifyAction() = default;

    static constexpr pravix::TextConstant<"fortify"> OwnAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};

// Gives the acting unit the defeat-reward stance on its first use and switches the stance's mode after.
class StanceToggleAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StanceToggleAction, ActionScriptBase)
public:
    StanceToggleAction() = default;

    // The lines before switching away from the heal mode and from the charge mode.
    static constexpr int32_t kLeaveHealReactionId = 128;
    static constexpr int32_t kLeaveChargeReactionId = 129;
    static constexpr pravix::TextConstant<"stance_toggle"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// A script component that does nothing, for objects that only need one to be found.
class NoOpBehaviour : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(NoOpBehaviour, TessalyEngine::PravixBehaviour)
public:
    NoOpBehaviour() = default;

    PRAVIX_MESSAGE(void, Start) {}
    PRAVIX_MESSAGE(void, Update) {}
};
} // namespace Game
