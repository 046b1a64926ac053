#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met once every active opposing unit is a marked one, also when none is left.
class OnlyMarkedLeftRule : public ConditionRule
{
    PRAVIX_OBJECT(OnlyMarkedLeftRule, ConditionRule)
public:
    OnlyMarkedLeftRule() = default;
    static constexpr pravix::TextConstant<"OnlyMarkedLeft"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

// Met when the opposing units of the type, once some stood, are all down within the round limit.
class DefeatTypeByRoundRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatTypeByRoundRule, ConditionRule)
public:
    DefeatTypeByRoundRule() = default;
    static constexpr pravix::TextConstant<"DefeatTypeByRound"> KindName{};
    void Begin() override;
    void Check() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(typeId, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(roundLimit, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(current, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(peak, pravix::kFieldPublic, int32_t) = 0;
};

// Fails when the first marked unit is hurt while a non-marked opponent stands; met once only marked
// opponents stand.
class SpareMarkedRule : public ConditionRule
{
    PRAVIX_OBJECT(SpareMarkedRule, ConditionRule)
public:
    SpareMarkedRule() = default;
    static constexpr pravix::TextConstant<"SpareMarked"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

// Fails when the first marked unit falls while a non-marked opponent stands; met once only marked
// opponents stand.
class MarkedLastRule : public ConditionRule
{
    PRAVIX_OBJECT(MarkedLastRule, ConditionRule)
public:
    MarkedLastRule() = default;
    static constexpr pravix::TextConstant<"MarkedLast"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

// Fails when the first marked unit stands as the last opponent; met once it is down.
class DefeatMarkedFirstRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatMarkedFirstRule, ConditionRule)
public:
    DefeatMarkedFirstRule() = default;
    static constexpr pravix::TextConstant<"DefeatMarkedFirst"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

// Met when the first marked unit is hurt in round 1.
class FirstRoundDamageRule : public ConditionRule
{
    PRAVIX_OBJECT(FirstRoundDamageRule, ConditionRule)
public:
    FirstRoundDamageRule() = default;
    static constexpr pravix::TextConstant<"FirstRoundDamage"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

// Met when at most one opponent is active in a stage with marked units.
class LastFoeRule : public ConditionRule
{
    PRAVIX_OBJECT(LastFoeRule, ConditionRule)
public:
    LastFoeRule() = default;
    static constexpr pravix::TextConstant<"LastFoe"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
