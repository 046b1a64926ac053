#include <gtest/gtest.h>

#include "Runtime/GI/GIMaterialQueries.h"
#include "Runtime/Shaders/Material.h"

namespace
{
TEST(GIMaterialQueriesTest, EmissionCountsWhenItsModeIsOnAndItIsNotBlack)
{
    Material* material = Material::CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    ASSERT_NE(material, nullptr);
    const struct
    {
        uint32_t flags;
        bool realtime, baked;
    } cases[] = {{0, false, false}, {1, true, false},  {2, false, true},  {3, true, true},
                 {5, false, false}, {6, false, false}, {4, false, false}, {9, true, false}};
    for (const auto& c : cases)
    {
        material->SetLightmapFlags(c.flags);
        EXPECT_EQ(IsRealtimeEmissive(*material), c.realtime) << c.flags;
        EXPECT_EQ(IsBakedEmissive(*material), c.baked) << c.flags;
    }
    Object::DestroyAndFree(material);
}
} // namespace
