#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals of the unit on the target cell by a share of its maximum health, the summoned share for a unit the
// content lists marked as summoned.
class MendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MendAction, ActionScriptBase)
public:
    MendAction() = default;

    static constexpr int32_t kReactionId = 54;
    static constexpr int32_t kHealFrame = 7;
    static pravix::String* ActionAnimation() { return pravix::Literal<"action">(); }
    static pravix::String* CastSound() { return pravix::Literal<"mend_cast">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonedHealFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.5f;
};

// The mend with its own animation and the heal sound.
class SoothingMendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SoothingMendAction, ActionScriptBase)
public:
    SoothingMendAction() = default;

    static constexpr int32_t kReactionId = 59;
    static pravix::String* OwnAnimation() { return pravix::Literal<"soothe">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonedHealFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.5f;
};

class RestoreAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RestoreAction, ActionScriptBase)
public:
    RestoreAction() = default;

    static constexpr int32_t kReactionId = 147;
    static constexpr int32_t kHealFrame = 4;
    static pravix::String* CastSound() { return pravix::Literal<"restore_cast">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.4f;
};

class RenewAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RenewAction, ActionScriptBase)
public:
    RenewAction() = default;

    static constexpr int32_t kReactionId = 57;
    static pravix::String* CastAnimation() { return pravix::Literal<"renew">(); }
    static pravix::String* HealFrame() { return pravix::Literal<"renew_06">(); }
    static pravix::String* HealSound() { return pravix::Literal<"heal">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.3f;
};

// The renew without a reaction line that ends with its heal, its animation long over.
class QuickRenewAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuickRenewAction, ActionScriptBase)
public:
    QuickRenewAction() = default;

    static pravix::String* CastAnimation() { return pravix::Literal<"cast">(); }
    static pravix::String* SecondSparkle() { return pravix::Literal<"sparkle_small">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
