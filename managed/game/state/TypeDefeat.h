#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// What the goals met by the defeat of an opponent of one type share: the type's name is read in the saved
// language at the start, and a defeat of Self's typeId while the goal can be met completes it. No managed
// class of its own: each goal's managed base stays ConditionRule, and each stores its own typeId and typeName.
template <class Self> class TypeDefeat : public ConditionRule
{
public:
    TypeDefeat() = default;
    explicit TypeDefeat(pravix::NoInitTag tag) : ConditionRule(tag) {}

    void Begin() override;
    void ReportDefeat(int32_t defeatedType);
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};
} // namespace Game
