#pragma once
#include <cstdint>

#include "managed/game/effects/EffectSettings.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals the acting unit by healFactor of its maximum, then guards it for one turn.
class BriefSelfMendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BriefSelfMendAction, ActionScriptBase)
public:
    BriefSelfMendAction() = default;

    static constexpr int32_t kReactionId = 143;
    static constexpr pravix::TextConstant<"brief_mend"> MendAnimation{};
    static constexpr pravix::TextConstant<"brief_mend"> MendSound{};
    static constexpr pravix::TextConstant<"brief_mend_glow"> MendEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.2f;
};
} // namespace Game
