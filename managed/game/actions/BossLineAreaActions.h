#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The computer side's strikes on more than one unit: along a line through the target cell, on every marked
// cell, the slam of a surrounded unit, and the charge whose release strikes the whole board.

// The lines strike the target cell, then the cells beyond it a whole step of (target - own cell) apart while
// the step count stays within the action's range, up to the first missing or blocked cell; a cell without a
// foe costs 0.01 s.
class LineStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LineStrikeAction, ActionScriptBase)
public:
    LineStrikeAction() = default;
    static constexpr pravix::TextConstant<"line_cast"> LineCastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// The line strike that afflicts every foe it hits.
class LineAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LineAfflictAction, ActionScriptBase)
public:
    LineAfflictAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
};

// The afflicting line with a longer wind-up; the computer stops favouring it after.
class LongLineAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LongLineAfflictAction, ActionScriptBase)
public:
    LongLineAfflictAction() = default;
    static constexpr pravix::TextConstant<"long_line"> LongLineAnimation{};
    static constexpr pravix::TextConstant<"long_line_b"> LongLineSoundB{};
    static constexpr pravix::TextConstant<"long_line_c"> LongLineSoundC{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
};

// Strikes and pushes the unit of every marked cell, 0.1 s apart.
class AreaKnockbackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AreaKnockbackAction, ActionScriptBase)
public:
    AreaKnockbackAction() = default;
    static constexpr pravix::TextConstant<"area_blast"> AreaEffect{};
    static constexpr pravix::TextConstant<"area_blast"> AreaSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// Strikes, pushes and hobbles the unit of every marked cell.
class AreaAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AreaAfflictAction, ActionScriptBase)
public:
    AreaAfflictAction() = default;
    static constexpr pravix::TextConstant<"area_a"> AreaAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};

// Strikes, pushes and weakens the unit of every marked cell by a factor.
class AreaFactorAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AreaFactorAfflictAction, ActionScriptBase)
public:
    AreaFactorAfflictAction() = default;
    static constexpr pravix::TextConstant<"area_b"> AreaAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};

// With two or fewer party units on the eight cells around it, a marking strike on the target; with more, a
// slam of all of them that strengthens itself.
class SurroundedSlamAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SurroundedSlamAction, ActionScriptBase)
public:
    SurroundedSlamAction() = default;
    static constexpr pravix::TextConstant<"slam_strike"> StrikeAnimation{};
    static constexpr pravix::TextConstant<"slam"> SlamAnimation{};
    static constexpr pravix::TextConstant<"slam"> SlamSound{};
    static constexpr int32_t kMostForStrike = 2;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(areaKnockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(areaPower, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(markTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(markValue, pravix::kFieldPublic, int32_t) = 50;
    PRAVIX_FIELD(slamEffectValue, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(slamEffectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(selfEffectFactor, pravix::kFieldPublic, float) = 0.5f;
    PRAVIX_FIELD(selfEffectTurns, pravix::kFieldPublic, int32_t) = 3;
};

// Without its charge effect it charges (the computer then favours its release); with it, the charge ends and
// every unit on the board, its own side and itself too, is struck and pushed in turn order.
class ChargeReleaseAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ChargeReleaseAction, ActionScriptBase)
public:
    ChargeReleaseAction() = default;
    static constexpr pravix::TextConstant<"charge_up"> ChargeAnimation{};
    static constexpr pravix::TextConstant<"charge_up_b"> ChargeSoundB{};
    static constexpr pravix::TextConstant<"release"> ReleaseAnimation{};
    static constexpr pravix::TextConstant<"release"> ReleaseSound{};
    static constexpr pravix::TextConstant<"release_blast"> BlastSound{};
    static constexpr pravix::TextConstant<"release_blast"> BlastEffect{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(chargeValue, pravix::kFieldPublic, int32_t) = 800;

private:
    // The computer's weight for the release and its extra weight; left alone where its logic has none.
    void SetReleaseWeights(float value);
};
} // namespace Game
