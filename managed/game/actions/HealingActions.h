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
    static constexpr pravix::TextConstant<"action"> ActionAnimation{};
    static constexpr pravix::TextConstant<"mend_cast"> CastSound{};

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
    static constexpr pravix::TextConstant<"soothe"> OwnAnimation{};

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
    static constexpr pravix::TextConstant<"restore_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.4f;
};

class RenewAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RenewAction, ActionScriptBase)
public:
    RenewAction() = default;

    static constexpr int32_t kReactionId = 57;
    static constexpr pravix::TextConstant<"renew"> CastAnimation{};
    static constexpr pravix::TextConstant<"renew_06"> HealFrame{};
    static constexpr pravix::TextConstant<"heal"> HealSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.3f;
};

// The renew without a reaction line that ends with its heal, its animation long over.
class QuickRenewAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuickRenewAction, ActionScriptBase)
public:
    QuickRenewAction() = default;

    static constexpr pravix::TextConstant<"cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"sparkle_small"> SecondSparkle{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
