#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/TypeDefeat.h"

namespace Game
{
// Met when an opponent of the type is defeated while the goal can be met.
class DefeatTypeRule : public TypeDefeat<DefeatTypeRule>
{
    PRAVIX_OBJECT_THROUGH(DefeatTypeRule, ConditionRule, TypeDefeat)
public:
    DefeatTypeRule() = default;
    static constexpr pravix::TextConstant<"DefeatType"> KindName{};

    PRAVIX_FIELD(typeId, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(typeName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};

extern template class TypeDefeat<DefeatTypeRule>;
} // namespace Game
