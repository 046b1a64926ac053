#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "Runtime/ParticleSystem/Modules/ClampVelocityModule.h"
#include "Runtime/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/ParticleSystem/Modules/ColorModule.h"
#include "Runtime/ParticleSystem/Modules/EmissionModule.h"
#include "Runtime/ParticleSystem/Modules/ExternalForcesModule.h"
#include "Runtime/ParticleSystem/Modules/ForceModule.h"
#include "Runtime/ParticleSystem/Modules/InheritVelocityModule.h"
#include "Runtime/ParticleSystem/Modules/InitialModule.h"
#include "Runtime/ParticleSystem/Modules/LightsModule.h"
#include "Runtime/ParticleSystem/Modules/NoiseModule.h"
#include "Runtime/ParticleSystem/Modules/RotationModule.h"
#include "Runtime/ParticleSystem/Modules/ShapeModule.h"
#include "Runtime/ParticleSystem/Modules/SizeModule.h"
#include "Runtime/ParticleSystem/Modules/SubModule.h"
#include "Runtime/ParticleSystem/Modules/TrailModule.h"
#include "Runtime/ParticleSystem/Modules/TriggerModule.h"
#include "Runtime/ParticleSystem/Modules/UVModule.h"
#include "Runtime/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/tests/ValueTransferSupport.h"

using namespace particletests;

namespace
{
template <class Module> class EveryModule : public testing::Test
{
};
using Modules = testing::Types<InitialModule, EmissionModule, InheritVelocityModule, ForceModule, ClampVelocityModule,
                               ColorModule, ColorBySpeedModule, ExternalForcesModule, VelocityModule, SizeModule,
                               SizeBySpeedModule, RotationModule, RotationBySpeedModule, UVModule, NoiseModule,
                               TrailModule, ShapeModule, SubModule, LightsModule>;
TYPED_TEST_SUITE(EveryModule, Modules);
} // namespace

TYPED_TEST(EveryModule, ListsTheSwitchFirstAndReadsBackWhatItWrote)
{
    TypeParam module;
    TypeTree tree;
    GenerateTree(module, tree);
    EXPECT_STREQ(tree.Root().TypeName(), TypeParam::GetTypeString());
    const TypeTreeCursor enabled = tree.Root().FirstChild();
    EXPECT_STREQ(enabled.FieldName(), "enabled");
    EXPECT_NE(enabled.Node().m_MetaFlag & kMetaAlignAfter, 0u);

    module.SetEnabled(!module.GetEnabled());
    dynamic_array<uint8_t> bytes = WriteToBytes(module);
    TypeParam read;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(read, bytes), bytes.size());
    EXPECT_EQ(read.GetEnabled(), module.GetEnabled());
    EXPECT_EQ(ToBytesVector(WriteToBytes(read)), ToBytesVector(bytes));
    TypeParam converted;
    EXPECT_EQ(SafeRead(converted, tree, bytes), bytes.size());
    EXPECT_EQ(ToBytesVector(WriteToBytes(converted)), ToBytesVector(bytes));
}

TEST(ParticleModules, DefaultsOfTheForceClampColourAndExternalModules)
{
    ForceModule force;
    EXPECT_FALSE(force.GetEnabled());
    EXPECT_TRUE(force.x.optimized && force.y.optimized && force.z.optimized);
    EXPECT_EQ(force.x.Evaluate(0.5f, 0.5f), 0);
    force.SetEnabled(true);
    force.x.scalar = 4;
    force.ResetToDefaults();
    EXPECT_TRUE(force.GetEnabled());
    EXPECT_EQ(force.x.Evaluate(0.5f, 0.5f), 0);

    ClampVelocityModule clamp;
    EXPECT_FALSE(clamp.magnitude.optimized);
    EXPECT_EQ(clamp.magnitude.Evaluate(0.5f, 0.5f), 1);
    EXPECT_EQ(clamp.dampen, 1);

    ColorModule color;
    EXPECT_EQ(color.gradient.minMaxState, kMinMaxGradientGradient);
    EXPECT_EQ(color.gradient.Evaluate(0.5f, 0.5f), ColorRGBA32(255, 255, 255, 255));
    ColorBySpeedModule bySpeed;
    EXPECT_EQ(bySpeed.range.x, 0);
    EXPECT_EQ(bySpeed.range.y, 1);
    EXPECT_EQ(ExternalForcesModule().multiplier, 1);
}

TEST(ParticleModules, DefaultsOfTheVelocitySizeAndRotationModules)
{
    VelocityModule velocity;
    EXPECT_TRUE(velocity.z.optimized);
    EXPECT_EQ(velocity.z.Evaluate(0.5f, 0.5f), 0);

    SizeModule size;
    SizeBySpeedModule sizeBySpeed;
    for (const MinMaxCurve* curve : {&size.curve, &size.z, &sizeBySpeed.curve, &sizeBySpeed.y})
    {
        EXPECT_EQ(curve->minMaxState, kMinMaxCurveCurve);
        EXPECT_FALSE(curve->optimized);
        EXPECT_FLOAT_EQ(curve->Evaluate(0.3f, 0.5f), 1);
    }
    EXPECT_EQ(sizeBySpeed.range.y, 1);

    RotationModule rotation;
    RotationBySpeedModule rotationBySpeed;
    EXPECT_FLOAT_EQ(rotation.curve.Evaluate(0.5f, 0.5f), 0.7853982f);
    EXPECT_EQ(rotation.x.Evaluate(0.5f, 0.5f), 0);
    EXPECT_TRUE(rotationBySpeed.curve.optimized);
    EXPECT_FLOAT_EQ(rotationBySpeed.curve.Evaluate(0.5f, 0.5f), 0.7853982f);

    rotationBySpeed.range = Vector2f(3, 1);
    rotationBySpeed.CheckConsistency();
    EXPECT_FLOAT_EQ(rotationBySpeed.range.y, 3.001f);
}

TEST(ParticleModules, StoredOrderOfTheClampModuleAndTheSpeedRangeNode)
{
    ClampVelocityModule clamp;
    TypeTree tree;
    GenerateTree(clamp, tree);
    const char* const order[] = {"enabled", "x", "y", "z", "magnitude", "separateAxis", "inWorldSpace", "dampen"};
    TypeTreeCursor child = tree.Root().FirstChild();
    for (const char* name : order)
    {
        ASSERT_FALSE(child.IsNull()) << name;
        EXPECT_STREQ(child.FieldName(), name);
        child = child.NextSibling();
    }

    ColorBySpeedModule bySpeed;
    TypeTree speedTree;
    GenerateTree(bySpeed, speedTree);
    const TypeTreeCursor range = speedTree.Root().FindByPath("range");
    ASSERT_FALSE(range.IsNull());
    EXPECT_STREQ(range.TypeName(), "Vector2f");
    EXPECT_NE(range.Node().m_MetaFlag & kParticleVectorFieldMetaFlag, 0u);
}

TEST(ParticleModules, ValidationClampsDampingLimitsAndTheSpeedRange)
{
    ClampVelocityModule clamp;
    clamp.x.scalar = -1;
    clamp.y.scalar = std::numeric_limits<float>::quiet_NaN();
    clamp.z.scalar = 2;
    struct Case
    {
        float dampen;
        float expected;
    };
    for (const Case& c : {Case{-0.5f, 0}, Case{0.4f, 0.4f}, Case{3, 1}})
    {
        clamp.dampen = c.dampen;
        clamp.Validate();
        EXPECT_FLOAT_EQ(clamp.dampen, c.expected) << c.dampen;
    }
    EXPECT_EQ(clamp.x.scalar, 0);
    EXPECT_EQ(clamp.y.scalar, 0);
    EXPECT_EQ(clamp.z.scalar, 2);
    EXPECT_TRUE(clamp.magnitude.optimized);

    ColorBySpeedModule bySpeed;
    bySpeed.range = Vector2f(5, 2);
    bySpeed.Validate();
    EXPECT_FLOAT_EQ(bySpeed.range.x, 1.999f);
    bySpeed.range = Vector2f(0, 2);
    bySpeed.Validate();
    EXPECT_FLOAT_EQ(bySpeed.range.x, 0);
}

TEST(ParticleModules, DefaultsOfTheSheetNoiseAndTrailModules)
{
    UVModule uv;
    EXPECT_TRUE(uv.frameOverTime.optimized);
    for (float t : {0.0f, 0.5f, 1.0f})
        EXPECT_NEAR(uv.frameOverTime.Evaluate(t, 0.5f), 0.9999f * t, 1e-6f) << t;
    EXPECT_EQ(uv.uvChannelMask, -1);
    EXPECT_TRUE(uv.randomRow);

    NoiseModule noise;
    EXPECT_TRUE(noise.strength.optimized);
    EXPECT_FALSE(noise.remap.optimized);
    EXPECT_FLOAT_EQ(noise.remap.Evaluate(0, 0.5f), -1);
    EXPECT_FLOAT_EQ(noise.remap.Evaluate(0.5f, 0.5f), 0);
    EXPECT_FLOAT_EQ(noise.remap.Evaluate(1, 0.5f), 1);
    EXPECT_EQ(noise.quality, 2);

    TrailModule trail;
    EXPECT_FLOAT_EQ(trail.minVertexDistance, 0.2f);
    EXPECT_TRUE(trail.dieWithParticles && trail.sizeAffectsWidth && trail.inheritParticleColor);
    EXPECT_EQ(trail.colorOverTrail.minMaxState, kMinMaxGradientColor);
}

TEST(ParticleModules, ConsistencyChecksOfTheSheetNoiseAndTrailModules)
{
    UVModule uv;
    uv.animationType = static_cast<UVAnimationType>(7);
    uv.tilesX = 0;
    uv.tilesY = 3;
    uv.rowIndex = 9;
    uv.cycles = 2.7f;
    uv.frameOverTime.scalar = 4;
    uv.startFrame.scalar = -1;
    uv.flipU = -2;
    uv.flipV = 1.5f;
    uv.CheckConsistency();
    EXPECT_EQ(uv.animationType, kUVAnimationSingleRow);
    EXPECT_EQ(uv.tilesX, 1);
    EXPECT_EQ(uv.rowIndex, 2);
    EXPECT_EQ(uv.cycles, 2);
    EXPECT_FLOAT_EQ(uv.frameOverTime.scalar, 0.9999f);
    EXPECT_EQ(uv.startFrame.scalar, 0);
    EXPECT_EQ(uv.flipU, 0);
    EXPECT_EQ(uv.flipV, 1);
    uv.cycles = 0.3f;
    uv.CheckConsistency();
    EXPECT_EQ(uv.cycles, 1);

    NoiseModule noise;
    noise.strengthY.scalar = -3e5f;
    noise.frequency = 0;
    noise.octaves = 9;
    noise.octaveMultiplier = 2;
    noise.octaveScale = 0.5f;
    noise.quality = -1;
    noise.CheckConsistency();
    EXPECT_FLOAT_EQ(noise.strengthY.Evaluate(0, 0), -100000);
    EXPECT_FLOAT_EQ(noise.frequency, 0.0001f);
    EXPECT_EQ(noise.octaves, 4);
    EXPECT_EQ(noise.octaveMultiplier, 1);
    EXPECT_EQ(noise.octaveScale, 1);
    EXPECT_EQ(noise.quality, 0);
    noise.octaves = 0;
    noise.CheckConsistency();
    EXPECT_EQ(noise.octaves, 1);

    TrailModule trail;
    trail.ratio = 3;
    trail.lifetime.scalar = -1;
    trail.minVertexDistance = -1;
    trail.widthOverTrail.scalar = -2;
    trail.CheckConsistency();
    EXPECT_EQ(trail.ratio, 1);
    EXPECT_EQ(trail.lifetime.Evaluate(0.5f, 0.5f), 0);
    EXPECT_EQ(trail.minVertexDistance, 0);
    EXPECT_EQ(trail.widthOverTrail.Evaluate(0.5f, 0.5f), 0);
}

TEST(ParticleModules, TriggerResetKeepsItsShapesAndTheRadiusScaleHasAFloor)
{
    TriggerModule trigger;
    EXPECT_EQ(trigger.inside, kTriggerActionKill);
    EXPECT_EQ(trigger.exit, kTriggerActionIgnore);
    trigger.collisionShapes[4] = PPtr<Tessaly::Component>(12);
    trigger.SetEnabled(true);
    trigger.inside = kTriggerActionCallback;
    trigger.ResetToDefaults();
    EXPECT_FALSE(trigger.GetEnabled());
    EXPECT_EQ(trigger.inside, kTriggerActionKill);
    EXPECT_EQ(trigger.collisionShapes[4].GetInstanceID(), 12);

    dynamic_array<uint8_t> bytes = WriteToBytes(trigger);
    TriggerModule read;
    ReadFromBytes<ReadTransfer>(read, bytes);
    EXPECT_EQ(read.collisionShapes[4].GetInstanceID(), 12);

    trigger.radiusScale = 0;
    trigger.CheckConsistency();
    EXPECT_FLOAT_EQ(trigger.radiusScale, 0.01f);
}
