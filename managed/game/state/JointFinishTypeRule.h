#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/TypeDefeat.h"

namespace Game
{
// Met by a large-group defeat of an opponent of the type while the goal can be met.
class JointFinishTypeRule : public TypeDefeat<JointFinishTypeRule>
{
    PRAVIX_OBJECT_THROUGH(JointFinishTypeRule, ConditionRule, TypeDefeat)
public:
    JointFinishTypeRule() = default;
    static constexpr pravix::TextConstant<"JointFinishType"> KindName{};

    PRAVIX_FIELD(typeId, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(typeName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};

extern template class TypeDefeat<JointFinishTypeRule>;
} // namespace Game
