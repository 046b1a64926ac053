#include <gtest/gtest.h>

#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/GI/GILightHash.h"

namespace
{
struct LightHashCase
{
    const char* name;
    int32_t type;
    void (*change)(SharedLightData&);
    bool changesHash;
};

void Move(SharedLightData& data)
{
    data.m_LocalToWorld[12] += 5.0f;
    data.m_LocalToWorld[14] -= 2.0f;
}

// A quarter turn about the vertical axis.
void Rotate(SharedLightData& data)
{
    data.m_LocalToWorld[0] = 0.0f;
    data.m_LocalToWorld[2] = -1.0f;
    data.m_LocalToWorld[8] = 1.0f;
    data.m_LocalToWorld[10] = 0.0f;
}

TEST(GILightHashTest, ChangesThatReachGIChangeTheHash)
{
    const LightHashCase cases[] = {
        {"directional moved", kLightDirectional, Move, false},
        {"directional rotated", kLightDirectional, Rotate, true},
        {"point moved", kLightPoint, Move, true},
        {"below a thousandth", kLightPoint, [](SharedLightData& d) { d.m_LocalToWorld[12] += 0.0001f; }, false},
        {"colour", kLightPoint, [](SharedLightData& d) { d.m_Color.g = 0.5f; }, true},
        {"intensity", kLightSpot, [](SharedLightData& d) { d.m_Intensity = 2.0f; }, true},
        {"spot angle", kLightSpot, [](SharedLightData& d) { d.m_SpotAngle = 60.0f; }, true},
        {"range", kLightPoint, [](SharedLightData& d) { d.m_Range = 3.0f; }, true},
        {"area range", kLightArea, [](SharedLightData& d) { d.m_AreaRange = 3.0f; }, true},
        {"range of an area light", kLightArea, [](SharedLightData& d) { d.m_Range = 3.0f; }, false},
        {"shadows", kLightPoint, [](SharedLightData& d) { d.m_Shadows.m_Type = 2; }, true},
        {"culling mask", kLightPoint, [](SharedLightData& d) { d.m_CullingMask = BitField(1u); }, false},
    };
    for (const LightHashCase& c : cases)
    {
        SharedLightData data(kMemTempAlloc);
        data.m_Type = c.type;
        const Hash128 before = ComputeLightHash(data, 1.0f);
        c.change(data);
        EXPECT_EQ(ComputeLightHash(data, 1.0f) != before, c.changesHash) << c.name;
    }
}

TEST(GILightHashTest, BounceIntensityAndTypeCount)
{
    SharedLightData data(kMemTempAlloc);
    const Hash128 point = ComputeLightHash(data, 1.0f);
    EXPECT_NE(ComputeLightHash(data, 0.5f), point);
    data.m_Type = kLightSpot;
    EXPECT_NE(ComputeLightHash(data, 1.0f), point);
}
} // namespace
