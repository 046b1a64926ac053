#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A blast on the target, then on the side-0 units around it, each hit waited, 0.3 s apart.
class SplashBlastAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SplashBlastAction, ActionScriptBase)
public:
    SplashBlastAction() = default;
    static constexpr pravix::TextConstant<"blast_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"blast"> BlastEffect{};
    static constexpr int32_t kBlastedGroup = 0;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
