#include <gtest/gtest.h>

#include "Runtime/ParticleSystem/ParticleSystemTransfer.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystem/tests/ValueTransferSupport.h"

using namespace particletests;

namespace
{
// Older stored systems: the system's version, an initial module of version 1 holding the legacy
// inherit factor, and the simulation speed under its old name.
struct OldInitialModule
{
    float inheritVelocity = 0;
    static const char* GetTypeString() { return "InitialModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        bool enabled = true;
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
        transfer.Transfer(inheritVelocity, "inheritVelocity");
    }
};

struct OldParticleSystem
{
    int version = 1;
    float speed = 1;
    OldInitialModule initial;
    static const char* GetTypeString() { return "ParticleSystem"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(version);
        transfer.Transfer(speed, "speed");
        transfer.Transfer(initial, "InitialModule");
    }
};

// Objects go through their transfer slots, with the root field "Base" the slots open themselves.
dynamic_array<uint8_t> WriteObject(Object& object)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer(0);
    transfer.InitWrite(writer);
    object.TransferWrite(transfer);
    transfer.CompleteWriting();
    return bytes;
}

template <class Backend> size_t ReadObject(Object& object, dynamic_array<uint8_t>& bytes, uint32_t flags = 0)
{
    MemoryCacheReader reader(bytes);
    Backend transfer(flags);
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    if constexpr (std::is_same_v<Backend, ReadSwappedTransfer>)
        object.TransferReadSwapped(transfer);
    else
        object.TransferRead(transfer);
    return transfer.GetCachedReader().End();
}

void GenerateObjectTree(Object& object, TypeTree& tree)
{
    TypeTreeTransfer transfer(tree, 0, &object, sizeof(ParticleSystem));
    object.TransferTypeTree(transfer);
}

void ConvertedRead(OldParticleSystem& old, ParticleSystem& read)
{
    TypeTree tree;
    GenerateTree(old, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(old);
    MemoryCacheReader reader(bytes);
    SafeReadTransfer transfer(0);
    transfer.SetStoredType(tree);
    transfer.InitRead(reader, 0, bytes.size());
    read.TransferSafeRead(transfer);
    EXPECT_EQ(transfer.End(), bytes.size());
}

class ParticleSystemTransfer : public testing::Test
{
protected:
    void SetUp() override { system = NewParticleSystem(false); }
    void TearDown() override { DestroyParticleSystem(system); }
    ParticleSystem* system = nullptr;
};

// "m_FileID" and "m_PathID".
constexpr size_t kGameObjectReferenceSize = 12;

const char* const kModuleNames[] = {"InitialModule",      "ShapeModule",          "EmissionModule",
                                    "SizeModule",         "RotationModule",       "ColorModule",
                                    "UVModule",           "VelocityModule",       "InheritVelocityModule",
                                    "ForceModule",        "ExternalForcesModule", "ClampVelocityModule",
                                    "NoiseModule",        "SizeBySpeedModule",    "RotationBySpeedModule",
                                    "ColorBySpeedModule", "CollisionModule",      "TriggerModule",
                                    "SubModule",          "LightsModule",         "TrailModule"};
} // namespace

TEST_F(ParticleSystemTransfer, ANewSystemEmitsTenASecondFromAConeWithOnlyThreeModulesOn)
{
    TypeTree tree;
    GenerateObjectTree(*system, tree);
    for (const char* name : kModuleNames)
    {
        const TypeTreeCursor module = tree.Root().FindByPath(name);
        ASSERT_FALSE(module.IsNull()) << name;
        EXPECT_STREQ(module.TypeName(), name);
        const TypeTreeCursor enabled = module.FirstChild();
        EXPECT_STREQ(enabled.FieldName(), "enabled") << name;
        EXPECT_NE(enabled.Node().m_MetaFlag & kMetaAlignAfter, 0u) << name;
    }
    EXPECT_EQ(tree.Root().Node().m_Version, ParticleSystem::kVersion);

    const ParticleSystemModule* modules[] = {&system->GetInitialModule(),
                                             &system->shape,
                                             &system->emission,
                                             &system->GetSizeModule(),
                                             &system->GetRotationModule(),
                                             &system->GetColorModule(),
                                             &system->GetUVModule(),
                                             &system->velocity,
                                             &system->inheritVelocity,
                                             &system->force,
                                             &system->externalForces,
                                             &system->clampVelocity,
                                             &system->noise,
                                             &system->GetSizeBySpeedModule(),
                                             &system->GetRotationBySpeedModule(),
                                             &system->GetColorBySpeedModule(),
                                             &system->collision,
                                             &system->trigger,
                                             &system->sub,
                                             &system->lights,
                                             &system->GetTrailModule()};
    for (size_t i = 0; i < std::size(modules); ++i)
        EXPECT_EQ(modules[i]->GetEnabled(), i < 3) << kModuleNames[i];
    EXPECT_FLOAT_EQ(system->emission.rateOverTime.Evaluate(0, 0), 10);
    const InitialModule& initial = system->GetInitialModule();
    EXPECT_FLOAT_EQ(initial.startLifetime.Evaluate(0, 0), 5);
    EXPECT_FLOAT_EQ(initial.startSpeed.Evaluate(0, 0), 5);
    EXPECT_FLOAT_EQ(initial.startSize.Evaluate(0, 0), 1);
    EXPECT_EQ(initial.maxNumParticles, 1000);
    EXPECT_EQ(system->shape.type, kConeBase);
    EXPECT_EQ(system->shape.radius, 1);
    EXPECT_EQ(system->shape.angle, 25);
}

TEST_F(ParticleSystemTransfer, WriteThenReadInEitherByteOrderReproducesTheDefaultsAndTheirFastForms)
{
    system->GetSettings().randomSeed = 1234;
    dynamic_array<uint8_t> bytes = WriteObject(*system);
    TypeTree tree;
    GenerateObjectTree(*system, tree);
    dynamic_array<uint8_t> big(bytes);
    ASSERT_EQ(SwapByTree(tree.Root(), big, 0), bytes.size());
    EXPECT_NE(ToBytesVector(big), ToBytesVector(bytes));

    for (bool bigEndian : {false, true})
    {
        ParticleSystem* read = NewParticleSystem(false);
        GameObject* owner = read->GetGameObjectPtr();
        read->emission.rateOverTime.optimized = false;
        read->GetInitialModule().startLifetime.optimized = false;
        read->GetState().needsRestart = false;
        const size_t used = bigEndian ? ReadObject<ReadSwappedTransfer>(*read, big, kTransferOptionReadSwapped)
                                      : ReadObject<ReadTransfer>(*read, bytes);
        // The stored reference named the first system's game object.
        EXPECT_EQ(read->GetGameObjectPtr(), system->GetGameObjectPtr());
        read->SetGameObjectInternal(owner);
        EXPECT_EQ(used, bytes.size()) << bigEndian;
        EXPECT_TRUE(read->emission.rateOverTime.optimized);
        EXPECT_TRUE(read->GetInitialModule().startLifetime.optimized);
        EXPECT_TRUE(read->GetState().needsRestart);
        EXPECT_EQ(read->GetSettings().randomSeed, 1234u);
        // Past the reference to the game object, which is another one.
        const std::vector<uint8_t> again = ToBytesVector(WriteObject(*read));
        EXPECT_EQ(std::vector<uint8_t>(again.begin() + kGameObjectReferenceSize, again.end()),
                  std::vector<uint8_t>(bytes.begin() + kGameObjectReferenceSize, bytes.end()))
            << bigEndian;
        DestroyParticleSystem(read);
    }
}

TEST_F(ParticleSystemTransfer, AVersionOneInheritFactorAboveZeroSwitchesTheInheritModuleOn)
{
    for (float factor : {0.3f, 0.0f})
    {
        OldParticleSystem old;
        old.initial.inheritVelocity = factor;
        ParticleSystem* read = NewParticleSystem(false);
        ConvertedRead(old, *read);
        EXPECT_EQ(read->inheritVelocity.GetEnabled(), factor > 0) << factor;
        EXPECT_EQ(read->inheritVelocity.m_Curve.minMaxState, kMinMaxCurveConstant);
        EXPECT_FLOAT_EQ(read->inheritVelocity.m_Curve.Evaluate(0.5f, 0.5f), factor);
        DestroyParticleSystem(read);
    }
    // Later versions have no legacy factor to hand over.
    OldParticleSystem later;
    later.version = 2;
    later.initial.inheritVelocity = 0.3f;
    ConvertedRead(later, *system);
    EXPECT_FALSE(system->inheritVelocity.GetEnabled());
}

TEST_F(ParticleSystemTransfer, TheOldSpeedFieldReadsAsTheSimulationSpeed)
{
    OldParticleSystem old;
    old.version = 5;
    old.speed = 3;
    ConvertedRead(old, *system);
    EXPECT_FLOAT_EQ(system->GetSettings().simulationSpeed, 3);
}
