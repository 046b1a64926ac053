#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals the target by 0.15 of its maximum health and ends its harmful effects, all but the uncleansable one; an
// owner with a ReversalComponent strikes instead and cleanses nothing.
class CleansingHealAction : public ActionScriptBase
{
    PRAVIX_OBJECT(CleansingHealAction, ActionScriptBase)
public:
    CleansingHealAction() = default;

    static constexpr int32_t kReactionId = 36;
    static constexpr double kHealShare = 0.15;
    static constexpr pravix::TextConstant<"cleanse"> CastAnimation{};
    static constexpr pravix::TextConstant<"cleanse_cast"> CastSound{};
    static constexpr pravix::TextConstant<"cleanse_heal"> HealEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Heals the target at the price of a harmful effect on the owner.
class SacrificeHealAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SacrificeHealAction, ActionScriptBase)
public:
    SacrificeHealAction() = default;

    static constexpr int32_t kReactionId = 134;
    static constexpr int32_t kHealFrame = 9;
    static constexpr pravix::TextConstant<"sacrifice"> CastAnimation{};
    static constexpr pravix::TextConstant<"sacrifice_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.4f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};

class FieldHealAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FieldHealAction, ActionScriptBase)
public:
    FieldHealAction() = default;

    static constexpr int32_t kHealFrame = 7;
    static constexpr pravix::TextConstant<"field_heal_cast"> CastSound{};
    static constexpr pravix::TextConstant<"field_heal"> HealSequence{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonedHealFraction, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(otherHealFraction, pravix::kFieldPublic, float) = 0.5f;
};

// Ends every effect on the owner, harmful or not.
class PurgeSelfEffectsAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PurgeSelfEffectsAction, ActionScriptBase)
public:
    PurgeSelfEffectsAction() = default;

    static constexpr int32_t kReactionId = 139;
    static constexpr pravix::TextConstant<"purge"> CastAnimation{};
    static constexpr pravix::TextConstant<"purge_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Fades out and back in on the target cell farthest from the owner.
class BlinkToFarthestCellAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BlinkToFarthestCellAction, ActionScriptBase)
public:
    BlinkToFarthestCellAction() = default;

    static constexpr pravix::TextConstant<"blink_out"> FirstBlink{};
    static constexpr pravix::TextConstant<"blink_in"> SecondBlink{};
    static constexpr pravix::TextConstant<"blink_out"> FirstBlinkSound{};
    static constexpr pravix::TextConstant<"blink_in"> SecondBlinkSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
