#include <gtest/gtest.h>

#include <map>
#include <string>

#include "managed/game/actions/TimedEffectNames.h"

namespace Game
{
namespace
{
// The name table and the types the actions use name the same classes, each name once.
TEST(TimedEffectNames, TheNameTableMatchesTheTypesTheActionsUse)
{
    const std::map<std::string, pravix::Class*> used = {
        {"VulnerableEffect", VulnerableEffect::StaticClass()},
        {"TimedEffectA", TimedEffectA::StaticClass()},
        {"TimedEffectB", TimedEffectB::StaticClass()},
        {"TimedEffectC", TimedEffectC::StaticClass()},
        {"TimedEffectD", TimedEffectD::StaticClass()},
        {"TimedEffectE", TimedEffectE::StaticClass()},
        {"TimedEffectF", TimedEffectF::StaticClass()},
        {"TimedEffectH", TimedEffectH::StaticClass()},
        {"TimedEffectI", TimedEffectI::StaticClass()},
        {"TimedEffectN", TimedEffectN::StaticClass()},
        {"TimedEffectJ", TimedEffectJ::StaticClass()},
        {"TimedEffectK", TimedEffectK::StaticClass()},
        {"TimedEffectL", TimedEffectL::StaticClass()},
        {"TimedEffectM", TimedEffectM::StaticClass()},
        {"TimedEffectP", TimedEffectP::StaticClass()},
        {"TimedEffectR", TimedEffectR::StaticClass()},
        {"HeavyActionSelfEffect", HeavyActionSelfEffect::StaticClass()},
        {"StrikeAfterEffect", StrikeAfterEffect::StaticClass()},
        {"UncleansableEffect", UncleansableEffect::StaticClass()},
        {"AfflictFirstEffect", AfflictFirstEffect::StaticClass()},
        {"AfflictSecondEffect", AfflictSecondEffect::StaticClass()},
        {"MarkingEffect", MarkingEffect::StaticClass()},
        {"ChargeEffect", ChargeEffect::StaticClass()},
        {"ShockwaveEffect", ShockwaveEffect::StaticClass()},
        {"TargetMarkEffect", TargetMarkEffect::StaticClass()},
        {"FactorAffliction", FactorAffliction::StaticClass()},
        {"LineAffliction", LineAffliction::StaticClass()},
        {"SlamMark", SlamMark::StaticClass()},
        {"SlamHobble", SlamHobble::StaticClass()},
        {"SlamSelfEffect", SlamSelfEffect::StaticClass()},
        {"ReleaseCharge", ReleaseCharge::StaticClass()},
        {"StrikeAffliction", StrikeAffliction::StaticClass()},
        {"RushEffect", RushEffect::StaticClass()},
        {"RecoveryBoostEffect", RecoveryBoostEffect::StaticClass()},
        {"EmpowermentEffect", EmpowermentEffect::StaticClass()},
        {"HexEffect", HexEffect::StaticClass()},
        {"FortifyGuardEffect", FortifyGuardEffect::StaticClass()},
        {"BriefGuardEffect", BriefGuardEffect::StaticClass()},
        {"MarkKindEffect", MarkKindEffect::StaticClass()},
        {"TimedEffectG", TimedEffectG::StaticClass()},
        {"TimedEffectQ", TimedEffectQ::StaticClass()},
        {"TimedEffectO", TimedEffectO::StaticClass()},
        {"SwarmEffect", SwarmEffect::StaticClass()},
        {"JointBreakEffect", JointBreakEffect::StaticClass()},
        {"TrackedMarkEffect", TrackedMarkEffect::StaticClass()},
        {"FormChangeEffect", FormChangeEffect::StaticClass()},
        {"AllyGrantEffect", AllyGrantEffect::StaticClass()},
        {"PrimarySelfEffect", PrimarySelfEffect::StaticClass()},
        {"SecondarySelfEffect", SecondarySelfEffect::StaticClass()},
        {"FocusSelfEffect", FocusSelfEffect::StaticClass()},
        {"LastingSelfEffect", LastingSelfEffect::StaticClass()},
        {"BurdenSelfEffect", BurdenSelfEffect::StaticClass()},
        {"StaggerEffect", StaggerEffect::StaticClass()},
        {"ConfiguredAuraEffect", ConfiguredAuraEffect::StaticClass()},
        {"RenewalEffect", RenewalEffect::StaticClass()},
    };
    std::map<std::string, std::string> rows;
    for (const TimedEffectRow& row : kTimedEffectNames)
        EXPECT_TRUE(rows.emplace(row.effect, row.effectClass).second) << row.effect << " twice";
    ASSERT_EQ(used.size(), rows.size());
    for (const auto& [effect, type] : used)
    {
        ASSERT_TRUE(rows.count(effect)) << effect;
        EXPECT_EQ(rows[effect], type->name) << effect;
        EXPECT_STREQ("Game", type->nameSpace) << effect;
    }
}
} // namespace
} // namespace Game
