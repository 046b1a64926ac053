#include <gtest/gtest.h>

#include <map>
#include <string>

#include "managed/game/actions/SupportActionEffects.h"

namespace Game
{
namespace
{
// The name table and the types the actions use name the same classes, each name once.
TEST(SupportActionEffects, TheNameTableMatchesTheTypesTheActionsUse)
{
    const std::map<std::string, pravix::Class*> used = {
        {"VulnerableEffect", SupportEffects::Vulnerable::StaticClass()},
        {"TimedEffectA", SupportEffects::TimedEffectA::StaticClass()},
        {"TimedEffectB", SupportEffects::TimedEffectB::StaticClass()},
        {"TimedEffectC", SupportEffects::TimedEffectC::StaticClass()},
        {"TimedEffectD", SupportEffects::TimedEffectD::StaticClass()},
        {"TimedEffectE", SupportEffects::TimedEffectE::StaticClass()},
        {"TimedEffectH", SupportEffects::TimedEffectH::StaticClass()},
        {"TimedEffectI", SupportEffects::TimedEffectI::StaticClass()},
        {"TimedEffectN", SupportEffects::TimedEffectN::StaticClass()},
        {"TimedEffectJ", SupportEffects::TimedEffectJ::StaticClass()},
        {"TimedEffectK", SupportEffects::TimedEffectK::StaticClass()},
        {"TimedEffectL", SupportEffects::TimedEffectL::StaticClass()},
        {"TimedEffectM", SupportEffects::TimedEffectM::StaticClass()},
        {"TimedEffectR", SupportEffects::TimedEffectR::StaticClass()},
        {"HeavyActionSelfEffect", SupportEffects::HeavyActionSelf::StaticClass()},
        {"UncleansableEffect", SupportEffects::Uncleansable::StaticClass()},
    };
    std::map<std::string, std::string> rows;
    for (const SupportActionEffectRow& row : kSupportActionEffects)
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
