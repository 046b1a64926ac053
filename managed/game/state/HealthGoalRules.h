#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class ActionResolver;

// Fails as soon as a party unit's health drops below the percentage; judged at the reveal.
class PartyHealthFloorRule : public ConditionRule
{
    PRAVIX_OBJECT(PartyHealthFloorRule, ConditionRule)
public:
    PartyHealthFloorRule() = default;
    static constexpr pravix::TextConstant<"PartyHealthFloor"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(percent, pravix::kFieldPublic, int32_t) = 0;
};

// Fails when the unit named by the subject (object or member name) drops below the percentage. The unit
// is found once and kept; its health is watched from the next frame.
class UnitHealthFloorRule : public ConditionRule
{
    PRAVIX_OBJECT(UnitHealthFloorRule, ConditionRule)
public:
    UnitHealthFloorRule() = default;
    static constexpr pravix::TextConstant<"UnitHealthFloor"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(percent, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(unitInfo, pravix::kFieldPublic, pravix::Ref<ActionResolver>);
};

// Fails when any party unit falls; judged at the reveal.
class NoPartyDefeatRule : public ConditionRule
{
    PRAVIX_OBJECT(NoPartyDefeatRule, ConditionRule)
public:
    NoPartyDefeatRule() = default;
    static constexpr pravix::TextConstant<"NoPartyDefeat"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

// Fails when the unit named by the subject falls; found and kept as UnitHealthFloorRule's.
class KeepUnitAliveRule : public ConditionRule
{
    PRAVIX_OBJECT(KeepUnitAliveRule, ConditionRule)
public:
    KeepUnitAliveRule() = default;
    static constexpr pravix::TextConstant<"KeepUnitAlive"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(unitInfo, pravix::kFieldPublic, pravix::Ref<ActionResolver>);
};

// Below the percentage, in floats: 10 of 20 is not below 50.
bool IsHealthBelow(ActionResolver* info, int32_t percent);
// The resolver of the first hub unit whose object or member name is the subject, else none.
ActionResolver* FindNamedUnitInfo(pravix::String* subject);
} // namespace Game
