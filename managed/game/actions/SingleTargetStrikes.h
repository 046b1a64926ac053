#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes on the one unit of the target cell. Snap, Deft, Hurl, Bash and Batter honour the dodge and leave
// their hit resolving; the others look the target up on the board, ignore the dodge, and but for Steady
// wait for their hit.

// A slash heard twice, the hit at frame 8.
class SnapStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SnapStrikeAction, ActionScriptBase)
public:
    SnapStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// The slash heard before the animation starts, the hit at frame 9.
class DeftStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DeftStrikeAction, ActionScriptBase)
public:
    DeftStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// A lunge that throws the target five cells.
class HurlStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HurlStrikeAction, ActionScriptBase)
public:
    HurlStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// A lunge that pushes the target two cells and pauses after the push.
class BashStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BashStrikeAction, ActionScriptBase)
public:
    BashStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// A blow that pushes the target knockbackCells.
class BatterStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BatterStrikeAction, ActionScriptBase)
public:
    BatterStrikeAction() = default;
    static constexpr pravix::TextConstant<"batter_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// Twice the roll by its factor; a critical adds nothing.
class DoubleStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DoubleStrikeAction, ActionScriptBase)
public:
    DoubleStrikeAction() = default;
    static constexpr pravix::TextConstant<"double_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"double_hurt"> HitEffect{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 2.0f;
};

// The hit at a named frame, a four-cell push, and a stun left on the target for a turn.
class ImpactStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ImpactStrikeAction, ActionScriptBase)
public:
    ImpactStrikeAction() = default;
    static constexpr pravix::TextConstant<"07"> HitFrame{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// The impact with its own animation, the hit at frame 11.
class CrushingImpactAction : public ActionScriptBase
{
    PRAVIX_OBJECT(CrushingImpactAction, ActionScriptBase)
public:
    CrushingImpactAction() = default;
    static constexpr pravix::TextConstant<"crush_impact"> CastAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// A grunt and a one-cell push; a critical adds nothing.
class ShoveStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ShoveStrikeAction, ActionScriptBase)
public:
    ShoveStrikeAction() = default;
    static constexpr pravix::TextConstant<"shove"> CastAnimation{};
    static constexpr pravix::TextConstant<"shove_cast"> CastSound{};
    static constexpr pravix::TextConstant<"grunt_"> GruntPrefix{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// The owner's lower attack value, whatever the rolls, after the whole animation.
class SteadyStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SteadyStrikeAction, ActionScriptBase)
public:
    SteadyStrikeAction() = default;
    static constexpr pravix::TextConstant<"steady"> CastAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
