#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/TypeDefeat.h"

namespace Game
{
// Goals met by the defeats the action resolver reports.

// Met when a unit of the subject's name defeats a marked unit.
class DefeatMarkedWithKindRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatMarkedWithKindRule, ConditionRule)
public:
    DefeatMarkedWithKindRule() = default;
    static constexpr pravix::TextConstant<"DefeatMarkedWithKind"> KindName{};
    void ReportDefeat(pravix::String* name);
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};

// Met once units of the subject's name have defeated target opponents.
class KindDefeatCountRule : public ConditionRule
{
    PRAVIX_OBJECT(KindDefeatCountRule, ConditionRule)
public:
    KindDefeatCountRule() = default;
    static constexpr pravix::TextConstant<"KindDefeatCount"> KindName{};
    void ReportDefeat(pravix::String* name);
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
};

// Met once target defeats came from actions of a special payload kind.
class SpecialDefeatCountRule : public ConditionRule
{
    PRAVIX_OBJECT(SpecialDefeatCountRule, ConditionRule)
public:
    SpecialDefeatCountRule() = default;
    static constexpr pravix::TextConstant<"SpecialDefeatCount"> KindName{};
    void ReportDefeat();
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
};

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

// As DefeatTypeRule, within the first round.
class DefeatTypeFirstRoundRule : public DefeatTypeRule
{
    PRAVIX_OBJECT(DefeatTypeFirstRoundRule, DefeatTypeRule)
public:
    DefeatTypeFirstRoundRule() = default;
    static constexpr pravix::TextConstant<"DefeatTypeFirstRound"> KindName{};
    void Check() override;
};

// Met once target opponents of the type are defeated by the party.
class DefeatTypeCountRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatTypeCountRule, ConditionRule)
public:
    DefeatTypeCountRule() = default;
    static constexpr pravix::TextConstant<"DefeatTypeCount"> KindName{};
    void Begin() override;
    void ReportDefeat(int32_t defeatedType);
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(typeId, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;

private:
    pravix::String* TypeDisplayName();
};
} // namespace Game
