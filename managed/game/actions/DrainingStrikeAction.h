#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A fixed range of damage, a push, and every action of the target drained of charge, below 0 if need be.
class DrainingStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DrainingStrikeAction, ActionScriptBase)
public:
    DrainingStrikeAction() = default;
    static constexpr pravix::TextConstant<"06"> HitFrame{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageMin, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(damageMax, pravix::kFieldPublic, int32_t) = 10;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(chargeDrain, pravix::kFieldPublic, int32_t) = 20;
};
} // namespace Game
