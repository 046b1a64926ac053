#pragma once
#include <cstdint>

#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class ActionResolver;

// Strikes on the target cell's unit or on every marked cell: the growing sweep, the cleave, the slam, the
// double beat, the afflicting strike, the fixed burst, the frame-timed strike, the engulf and the light
// strike. Their resolutions run on beside the script unless a step waits for them.

// On a unit, the marked sweep pushes five cells instead of one.
class LongPushMarker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LongPushMarker, TessalyEngine::PravixBehaviour)
public:
    LongPushMarker() = default;
};

// Strikes every marked cell with one roll (never doubled) scaled by the owner's member's bonuses; with its
// companion among the owner's actions and the target more than a cell away, each cell's amount grows by the
// distance times the roll times the companion's power, the growth shown in the message feed.
class MarkedSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkedSweepAction, ActionScriptBase)
public:
    MarkedSweepAction() = default;
    static constexpr pravix::TextConstant<"marked_sweep"> SweepAnimation{};
    static constexpr pravix::TextConstant<"07"> SweepFrame{};
    static constexpr pravix::TextConstant<"marked_sweep"> SweepSound{};
    // The companion is the first action whose object's name holds this text; it must be a basic strike.
    static constexpr pravix::TextConstant<"[sweep companion]"> CompanionText{};
    static constexpr pravix::TextConstant<"MarkedSweepBonus"> BonusTextKey{};
    static constexpr pravix::TextConstant<"{bonus}"> BonusPlaceholder{};
    static constexpr pravix::TextConstant<"Sweep bonus +{bonus}"> BonusFallback{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    // The hurt effect at the resolver four times, 0.2 s apart.
    pravix::Routine MakeFlashRoutine(ActionResolver* target);
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 0;
};

class MarkedCleaveAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkedCleaveAction, ActionScriptBase)
public:
    MarkedCleaveAction() = default;
    static constexpr pravix::TextConstant<"wind_up"> WindUpAnimation{};
    static constexpr pravix::TextConstant<"cleave_swing"> SwingAnimation{};
    static constexpr pravix::TextConstant<"wind_up"> WindUpSound{};
    static constexpr pravix::TextConstant<"wind_up_b"> WindUpSecondSound{};
    static constexpr pravix::TextConstant<"cleave_impact"> ImpactEffect{};
    static constexpr pravix::TextConstant<"cleave_impact"> ImpactSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.2f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};

// Unless dodged: a hit and a three-cell push.
class SlamStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SlamStrikeAction, ActionScriptBase)
public:
    SlamStrikeAction() = default;
    static constexpr pravix::TextConstant<"slam_hit"> StrikeAnimation{};
    static constexpr pravix::TextConstant<"slam_hit"> SlamSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.2f;
};

// Unless dodged: a hit, the beat shown again three frames on, and a two-cell push.
class DoubleBeatStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DoubleBeatStrikeAction, ActionScriptBase)
public:
    DoubleBeatStrikeAction() = default;
    static constexpr pravix::TextConstant<"double_beat"> DoubleAnimation{};
    static constexpr pravix::TextConstant<"beat"> BeatSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

class AfflictStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AfflictStrikeAction, ActionScriptBase)
public:
    AfflictStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};

// A fixed range of damage on every marked cell, each waited for before the next.
class FixedDamageBurstAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FixedDamageBurstAction, ActionScriptBase)
public:
    FixedDamageBurstAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageMin, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(damageMax, pravix::kFieldPublic, int32_t) = 10;
};

// Its hit and its push each at a named frame of the double beat.
class FrameSyncedStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FrameSyncedStrikeAction, ActionScriptBase)
public:
    FrameSyncedStrikeAction() = default;
    static constexpr pravix::TextConstant<"04"> FirstFrame{};
    static constexpr pravix::TextConstant<"09"> SecondFrame{};
    static constexpr pravix::TextConstant<"heavy_hit"> HeavyHitSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// The target vanishes for 1.2 s, then takes the hit, a push and the affliction.
class EngulfStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(EngulfStrikeAction, ActionScriptBase)
public:
    EngulfStrikeAction() = default;
    static constexpr pravix::TextConstant<"engulf"> EngulfAnimation{};
    static constexpr pravix::TextConstant<"engulf"> EngulfEffect{};
    static constexpr int32_t kAfflictTurns = 2;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};

// Unless dodged, a hit at frame 8.
class LightStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LightStrikeAction, ActionScriptBase)
public:
    LightStrikeAction() = default;
    static constexpr pravix::TextConstant<"light_swing"> SwingSound{};
    static constexpr pravix::TextConstant<"light_swing_b"> SwingSecondSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
