#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runtime/ParticleSystem/Bindings/ParticleSystemPropertyBinding.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
struct ModuleCount
{
    std::unique_ptr<TableModulePropertyBindings> bindings;
    size_t count;
};

std::vector<ModuleCount> EveryModule()
{
    std::vector<ModuleCount> modules;
    modules.push_back({std::make_unique<ClampVelocityModulePropertyBindings>(), 5});
    modules.push_back({std::make_unique<CollisionModulePropertyBindings>(), 8});
    modules.push_back({std::make_unique<ColorBySpeedModulePropertyBindings>(), 10});
    modules.push_back({std::make_unique<ColorModulePropertyBindings>(), 8});
    modules.push_back({std::make_unique<ExternalForcesModulePropertyBindings>(), 1});
    modules.push_back({std::make_unique<EmissionModulePropertyBindings>(), 15});
    modules.push_back({std::make_unique<ForceModulePropertyBindings>(), 4});
    modules.push_back({std::make_unique<InheritVelocityModulePropertyBindings>(), 1});
    modules.push_back({std::make_unique<InitialModulePropertyBindings>(), 21});
    modules.push_back({std::make_unique<LightsModulePropertyBindings>(), 7});
    modules.push_back({std::make_unique<NoiseModulePropertyBindings>(), 11});
    modules.push_back({std::make_unique<RotationBySpeedModulePropertyBindings>(), 5});
    modules.push_back({std::make_unique<RotationModulePropertyBindings>(), 3});
    modules.push_back({std::make_unique<ShapeModulePropertyBindings>(), 1});
    modules.push_back({std::make_unique<SizeBySpeedModulePropertyBindings>(), 5});
    modules.push_back({std::make_unique<SizeModulePropertyBindings>(), 3});
    modules.push_back({std::make_unique<TrailModulePropertyBindings>(), 24});
    modules.push_back({std::make_unique<TriggerModulePropertyBindings>(), 1});
    modules.push_back({std::make_unique<UVModulePropertyBindings>(), 2});
    modules.push_back({std::make_unique<VelocityModulePropertyBindings>(), 3});
    return modules;
}

uint32_t ZlibCrc(const std::string& text)
{
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}

class ParticlePropertyBinding : public testing::Test
{
protected:
    void SetUp() override { system = NewParticleSystem(); }
    void TearDown() override { DestroyParticleSystem(system); }

    float Read(const char* path) const { return binding.ReadFloat(*system, ParticlePropertyPathHash(path)); }
    void Write(const char* path, float value) const
    {
        binding.WriteFloat(*system, ParticlePropertyPathHash(path), value);
    }

    ParticleSystemPropertyBinding binding;
    ParticleSystem* system = nullptr;
};
} // namespace

TEST_F(ParticlePropertyBinding, EveryPathHashesAsZlibDoesAndFindsItsOwnEntry)
{
    const dynamic_array<ParticlePropertyBindingEntry>& table = binding.GetTable();
    ASSERT_EQ(table.size(), 138u);
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(int32_t(table[i - 1].pathHash), int32_t(table[i].pathHash)) << i;

    std::set<std::string> paths;
    for (const ModuleCount& module : EveryModule())
    {
        ASSERT_EQ(module.bindings->GetPropertyCount(), module.count);
        for (uint32_t index = 0; index < module.count; ++index)
        {
            const std::string path = module.bindings->GetPath(index).path;
            paths.insert(path);
            uint32_t hash = 0;
            ASSERT_TRUE(binding.IsBound(path.c_str(), hash)) << path;
            EXPECT_EQ(hash, ZlibCrc(path)) << path;
            const ParticlePropertyBindingEntry* entry = binding.Find(hash);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->propertyIndex, index) << path;
            EXPECT_STREQ(static_cast<TableModulePropertyBindings*>(entry->bindings)->GetPath(index).path, path.c_str());
            EXPECT_EQ(binding.GetTypeOfHash(hash), int32_t(module.bindings->GetPath(index).typeId));

            // Neither another case nor one character off binds.
            std::string upper = path;
            upper[0] =
                char(std::toupper(upper[0])) == upper[0] ? char(std::tolower(upper[0])) : char(std::toupper(upper[0]));
            std::string changed = path;
            changed.back() = '_';
            for (const std::string& other : {upper, changed})
            {
                if (other != path)
                {
                    EXPECT_EQ(binding.GetTypeOfHash(ParticlePropertyPathHash(other.c_str())), -1) << other;
                }
            }
        }
    }
    EXPECT_EQ(paths.size(), 138u);
}

TEST_F(ParticlePropertyBinding, WritesFollowEachStoragesRule)
{
    struct Case
    {
        const char* path;
        float written;
        float read;
    };
    const Case cases[] = {
        {"LightsModule.randomDistribution", 0.5f, 1},
        {"LightsModule.randomDistribution", 0, 0},
        {"NoiseModule.damping", std::nanf(""), 1},
        {"looping", 0, 0},
        {"ShapeModule.m_MeshMaterialIndex", 2.9f, 2},
        {"ShapeModule.m_MeshMaterialIndex", -0.5f, 0},
        {"EmissionModule.cnt1", -3.7f, -3},
        // Out of the integer's range the value is held at its end, never converted undefined.
        {"EmissionModule.cntmax2", 1e20f, 2147483647.0f},
        {"EmissionModule.m_BurstCount", std::nanf(""), 0},
        {"ColorModule.gradient.minColor.r", 1, 1},
        {"InitialModule.startColor.maxColor.a", 300, 255},
        {"TrailModule.colorOverTrail.minColor.g", -4, 0},
        // Bindings store what they are given, unlike loading.
        {"LightsModule.ratio", -2, -2},
        {"simulationSpeed", 250, 250},
        {"RotationBySpeedModule.range.y", -1, -1},
        {"EmissionModule.time3", 0.75f, 0.75f},
        // With separate axes off the y scalars still hold what is written.
        {"SizeBySpeedModule.y.scalar", 2.5f, 2.5f},
        {"SizeModule.y.scalar", 3, 3},
        // Past the range's end: stored as given, the range left reversed.
        {"SizeBySpeedModule.range.x", 7, 7},
    };
    for (const Case& c : cases)
    {
        Write(c.path, c.written);
        EXPECT_EQ(Read(c.path), c.read) << c.path << " " << c.written;
    }
    EXPECT_EQ(system->shape.m_MeshMaterialIndex, 0);
    EXPECT_EQ(system->emission.burstMinCounts[1], -3);
    EXPECT_EQ(system->GetColorModule().gradient.minColor.r, 1);
    EXPECT_FALSE(system->GetSettings().looping);
    EXPECT_EQ(system->lights.ratio, -2);
    EXPECT_EQ(system->GetSizeBySpeedModule().y.scalar, 2.5f);
    EXPECT_EQ(system->GetSizeBySpeedModule().range.y, 1);
}

TEST_F(ParticlePropertyBinding, WritesToAModuleWithLoadClampsAreClampedAsALoadIs)
{
    struct Case
    {
        const char* path;
        float written;
        float read;
    };
    const Case cases[] = {
        // A dampen above 1 would turn velocities NaN.
        {"ClampVelocityModule.dampen", 2, 1},
        {"CollisionModule.m_Bounce.scalar", 5, 2},
        {"InitialModule.startLifetime.scalar", 0, 0.05f},
        {"EmissionModule.rateOverTime.scalar", -4, 0},
        {"InheritVelocityModule.m_Curve.scalar", 1e9f, 100000},
    };
    for (const Case& c : cases)
    {
        Write(c.path, c.written);
        EXPECT_EQ(Read(c.path), c.read) << c.path << " " << c.written;
    }
    // An empty speed range would divide by zero.
    Write("ColorBySpeedModule.range.y", 4);
    Write("ColorBySpeedModule.range.x", 4);
    EXPECT_FLOAT_EQ(Read("ColorBySpeedModule.range.x"), 3.999f);
}

TEST_F(ParticlePropertyBinding, ACurveScalarChangesTheNextEvaluationAlsoInItsFastForm)
{
    MinMaxCurve& speed = system->GetInitialModule().startSpeed;
    speed.minMaxState = kMinMaxCurveCurve;
    speed.SetLinearRamp();
    ASSERT_TRUE(speed.BuildOptimized());
    Write("InitialModule.startSpeed.scalar", 3);
    EXPECT_EQ(Read("InitialModule.startSpeed.scalar"), 3);
    EXPECT_TRUE(speed.optimized);
    EXPECT_NEAR(speed.Evaluate(0.5f, 0), 1.5f, 1e-5f);

    Write("VelocityModule.z.scalar", -4);
    EXPECT_EQ(system->velocity.z.Evaluate(0.3f, 0), -4);
}

TEST_F(ParticlePropertyBinding, UnknownIndicesAndPathsReadZeroAndWriteNothing)
{
    ShapeModulePropertyBindings shape;
    system->shape.m_MeshMaterialIndex = 5;
    EXPECT_EQ(shape.ReadProperty(*system, 1), 0);
    shape.WriteProperty(*system, 1, 9);
    EXPECT_EQ(system->shape.m_MeshMaterialIndex, 5);
    EXPECT_EQ(shape.ReadProperty(*system, 0), 5);

    EXPECT_EQ(Read("ShapeModule.meshMaterialIndex"), 0);
    Write("ShapeModule.meshMaterialIndex", 2);
    EXPECT_EQ(system->shape.m_MeshMaterialIndex, 5);
}

TEST_F(ParticlePropertyBinding, AnimationBindsFloatCurvesByPathHash)
{
    struct Case
    {
        const char* path;
        bool objectReference;
        bool bound;
        int32_t type;
    };
    // Registered under the type its row gives, whatever the field's own type.
    const Case cases[] = {{"CollisionModule.interiorCollisions", false, true, 100001},
                          {"CollisionModule.collidesWithDynamic", false, true, 100002},
                          {"startDelay", false, true, 100002},
                          {"CollisionModule.interiorcollisions", false, false, -1},
                          {"TriggerModule.radiusScale", true, true, -1}};
    for (const Case& c : cases)
    {
        BoundCurve curve;
        curve.isObjectReferenceCurve = c.objectReference;
        curve.targetObject = system;
        EXPECT_EQ(binding.GenerateBinding(c.path, c.objectReference, curve), c.bound) << c.path;
        EXPECT_EQ(curve.attributeHash, ZlibCrc(c.path));
        int32_t index = 0;
        EXPECT_EQ(binding.GetPPtrClassID(curve, index), c.type) << c.path;
    }
    BoundCurve curve;
    curve.targetObject = system;
    binding.GenerateBinding("TriggerModule.radiusScale", false, curve);
    binding.SetFloatValue(curve, 2.5f);
    EXPECT_EQ(system->trigger.radiusScale, 2.5f);
    EXPECT_EQ(binding.GetFloatValue(curve), 2.5f);
}

TEST_F(ParticlePropertyBinding, AWriteWaitsForTheRunningUpdateJobs)
{
    system->GetSettings().looping = true;
    system->Play(false);
    ParticleSystemManager& manager = GetParticleSystemManager();
    manager.Update(0.1f, ParticleStepSettings{0.05f, 0.02f});
    Write("EmissionModule.rateOverTime.scalar", 40);
    EXPECT_FALSE(manager.AreJobsInFlight());
    EXPECT_EQ(system->emission.rateOverTime.scalar, 40);
    manager.EndUpdate();
}

TEST_F(ParticlePropertyBinding, ForceClampWindAndColourSettingsGoThroughTheirPaths)
{
    Write("ForceModule.y.scalar", -9.81f);
    EXPECT_EQ(Read("ForceModule.y.scalar"), -9.81f);
    EXPECT_EQ(system->force.y.Evaluate(0.5f, 0), -9.81f);
    Write("ForceModule.randomizePerFrame", 0.25f);
    EXPECT_TRUE(system->force.randomizePerFrame);
    EXPECT_EQ(Read("ForceModule.randomizePerFrame"), 1);
    Write("ForceModule.randomizePerFrame", 0);
    EXPECT_FALSE(system->force.randomizePerFrame);

    Write("ClampVelocityModule.magnitude", 4);
    EXPECT_EQ(Read("ClampVelocityModule.magnitude"), 4);
    EXPECT_TRUE(system->clampVelocity.magnitude.optimized);
    Write("ExternalForcesModule.multiplier", 3);
    EXPECT_EQ(system->externalForces.multiplier, 3);

    // A channel keeps the truncated value held to a byte.
    struct Case
    {
        const char* path;
        float written;
        float read;
    };
    const Case cases[] = {{"ColorBySpeedModule.gradient.minColor.r", 300, 255},
                          {"ColorBySpeedModule.gradient.minColor.g", -1, 0},
                          {"ColorBySpeedModule.gradient.minColor.a", 12.9f, 12},
                          {"ColorBySpeedModule.gradient.maxColor.r", 256, 255},
                          {"ColorBySpeedModule.gradient.maxColor.b", std::nanf(""), 0},
                          {"ColorBySpeedModule.gradient.minColor.b", 1e30f, 255},
                          {"ColorModule.gradient.maxColor.g", 300, 255}};
    for (const Case& c : cases)
    {
        Write(c.path, c.written);
        EXPECT_EQ(Read(c.path), c.read) << c.path;
    }
    const MinMaxGradient& bySpeed = system->GetColorBySpeedModule().gradient;
    EXPECT_EQ(bySpeed.minColor.r, 255);
    EXPECT_EQ(bySpeed.minColor.g, 0);
    EXPECT_EQ(bySpeed.maxColor.b, 0);
    EXPECT_EQ(system->GetColorModule().gradient.maxColor.g, 255);
}
