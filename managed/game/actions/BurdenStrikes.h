#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes on the unit of the target cell with pushes, a scatter of the side-1 units around it and burdens on
// the striker. Hurl, Brisk, Lunge, TwinCue and Weaken honour the dodge and the critical; the others always
// hit, by their factor alone.

// The waited hit and a one-cell push.
class StrikeAndPushAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StrikeAndPushAction, ActionScriptBase)
public:
    StrikeAndPushAction() = default;
    static constexpr pravix::TextConstant<"push_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"push_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0.3f;
};

// Hits the target and scatters the side-1 units around it, then burdens the striker.
class StrikeAndScatterAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StrikeAndScatterAction, ActionScriptBase)
public:
    StrikeAndScatterAction() = default;
    static constexpr pravix::TextConstant<"scatter_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"scatter_cast"> CastSound{};
    static constexpr int32_t kScatteredGroup = 1;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};

// The hit left resolving and a waited one-cell push of the aimed unit.
class TargetedPushStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TargetedPushStrikeAction, ActionScriptBase)
public:
    TargetedPushStrikeAction() = default;
    static constexpr pravix::TextConstant<"targeted_push"> CastAnimation{};
    static constexpr pravix::TextConstant<"targeted_push"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0.3f;
};

// A slow heavy blow that leaves the striker burdened.
class HeavyStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HeavyStrikeAction, ActionScriptBase)
public:
    HeavyStrikeAction() = default;
    static constexpr pravix::TextConstant<"heavy_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"heavy_cast_a"> FirstSound{};
    static constexpr pravix::TextConstant<"heavy_cast_c"> ThirdSound{};
    static constexpr int32_t kVoiceCount = 3;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.5f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};

// A heavy blow without a burden.
class FirmStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FirmStrikeAction, ActionScriptBase)
public:
    FirmStrikeAction() = default;
    static constexpr pravix::TextConstant<"firm_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"firm_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.2f;
};

// A waited hit and a three-cell throw.
class StrikeAndHurlAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StrikeAndHurlAction, ActionScriptBase)
public:
    StrikeAndHurlAction() = default;
    static constexpr pravix::TextConstant<"hurl_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// A quick jab; a dodge ends it without waiting for the animation.
class BriskStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BriskStrikeAction, ActionScriptBase)
public:
    BriskStrikeAction() = default;
    static constexpr pravix::TextConstant<"brisk_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// A jab at a named frame and a one-cell push.
class LungeStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LungeStrikeAction, ActionScriptBase)
public:
    LungeStrikeAction() = default;
    static constexpr pravix::TextConstant<"05"> HitFrame{};
    static constexpr pravix::TextConstant<"lunge_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// Two cues heard, then the jab.
class TwinCueStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TwinCueStrikeAction, ActionScriptBase)
public:
    TwinCueStrikeAction() = default;
    static constexpr pravix::TextConstant<"cue_a"> FirstCue{};
    static constexpr pravix::TextConstant<"cue_b"> SecondCue{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// A waited hit and push that leave the target open to harder hits.
class StrikeAndWeakenAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StrikeAndWeakenAction, ActionScriptBase)
public:
    StrikeAndWeakenAction() = default;
    static constexpr pravix::TextConstant<"weaken_a"> FirstSound{};
    static constexpr pravix::TextConstant<"weaken_b"> SecondSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.2f;
};

// The two jab and swipe animations these strikes share with others.
struct BurdenStrikeNames
{
    static constexpr pravix::TextConstant<"swipe"> SwipeAnimation{};
    static constexpr pravix::TextConstant<"jab"> JabAnimation{};
};
} // namespace Game
