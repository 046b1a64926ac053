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
    static pravix::String* CastAnimation() { return pravix::Literal<"push_cast">(); }
    static pravix::String* CastSound() { return pravix::Literal<"push_cast">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0.3f;
};

// Hits the target and scatters the side-1 units around it, then burdens the striker.
class StrikeAndScatterAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StrikeAndScatterAction, ActionScriptBase)
public:
    StrikeAndScatterAction() = default;
    static pravix::String* CastAnimation() { return pravix::Literal<"scatter_cast">(); }
    static pravix::String* CastSound() { return pravix::Literal<"scatter_cast">(); }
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
    static pravix::String* CastAnimation() { return pravix::Literal<"targeted_push">(); }
    static pravix::String* CastSound() { return pravix::Literal<"targeted_push">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0.3f;
};

// A slow heavy blow that leaves the striker burdened.
class HeavyStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HeavyStrikeAction, ActionScriptBase)
public:
    HeavyStrikeAction() = default;
    static pravix::String* CastAnimation() { return pravix::Literal<"heavy_cast">(); }
    static pravix::String* FirstSound() { return pravix::Literal<"heavy_cast_a">(); }
    static pravix::String* ThirdSound() { return pravix::Literal<"heavy_cast_c">(); }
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
    static pravix::String* CastAnimation() { return pravix::Literal<"firm_cast">(); }
    static pravix::String* CastSound() { return pravix::Literal<"firm_cast">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.2f;
};

// A waited hit and a three-cell throw.
class StrikeAndHurlAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StrikeAndHurlAction, ActionScriptBase)
public:
    StrikeAndHurlAction() = default;
    static pravix::String* CastSound() { return pravix::Literal<"hurl_cast">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// A quick jab; a dodge ends it without waiting for the animation.
class BriskStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BriskStrikeAction, ActionScriptBase)
public:
    BriskStrikeAction() = default;
    static pravix::String* CastSound() { return pravix::Literal<"brisk_cast">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// A jab at a named frame and a one-cell push.
class LungeStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LungeStrikeAction, ActionScriptBase)
public:
    LungeStrikeAction() = default;
    static pravix::String* HitFrame() { return pravix::Literal<"05">(); }
    static pravix::String* CastSound() { return pravix::Literal<"lunge_cast">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// Two cues heard, then the jab.
class TwinCueStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TwinCueStrikeAction, ActionScriptBase)
public:
    TwinCueStrikeAction() = default;
    static pravix::String* FirstCue() { return pravix::Literal<"cue_a">(); }
    static pravix::String* SecondCue() { return pravix::Literal<"cue_b">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// A waited hit and push that leave the target open to harder hits.
class StrikeAndWeakenAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StrikeAndWeakenAction, ActionScriptBase)
public:
    StrikeAndWeakenAction() = default;
    static pravix::String* FirstSound() { return pravix::Literal<"weaken_a">(); }
    static pravix::String* SecondSound() { return pravix::Literal<"weaken_b">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.2f;
};

// The two jab and swipe animations these strikes share with others.
struct BurdenStrikeNames
{
    static pravix::String* SwipeAnimation() { return pravix::Literal<"swipe">(); }
    static pravix::String* JabAnimation() { return pravix::Literal<"jab">(); }
};
} // namespace Game
