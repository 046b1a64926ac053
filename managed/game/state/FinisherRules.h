#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/TypeDefeat.h"

namespace Game
{
// Goals met by the final blows of the joint attacks. The marked and last kinds of the large-group defeats
// are completed by the attacks themselves.

class FinisherMarkedRule : public ConditionRule
{
    PRAVIX_OBJECT(FinisherMarkedRule, ConditionRule)
public:
    FinisherMarkedRule() = default;
    static constexpr pravix::TextConstant<"FinisherMarked"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

// Met by a final blow that leaves at most one opponent active.
class FinisherLastRule : public ConditionRule
{
    PRAVIX_OBJECT(FinisherLastRule, ConditionRule)
public:
    FinisherLastRule() = default;
    static constexpr pravix::TextConstant<"FinisherLast"> KindName{};
    void ReportDefeat();
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

// Met by a final blow on the board object of the subject's name when it is the stage's last listed
// object; fails once the stage lists none.
class FinisherNamedLastRule : public ConditionRule
{
    PRAVIX_OBJECT(FinisherNamedLastRule, ConditionRule)
public:
    FinisherNamedLastRule() = default;
    static constexpr pravix::TextConstant<"FinisherNamedLast"> KindName{};
    void ReportDefeat(pravix::String* name);
    void Check() override;
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);

private:
    // The current entry's board-object names of the stage being played.
    static int32_t CountStageNames();
};

class JointFinishMarkedRule : public ConditionRule
{
    PRAVIX_OBJECT(JointFinishMarkedRule, ConditionRule)
public:
    JointFinishMarkedRule() = default;
    static constexpr pravix::TextConstant<"JointFinishMarked"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

class JointFinishLastRule : public ConditionRule
{
    PRAVIX_OBJECT(JointFinishLastRule, ConditionRule)
public:
    JointFinishLastRule() = default;
    static constexpr pravix::TextConstant<"JointFinishLast"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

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
