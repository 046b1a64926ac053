#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Shaders/tests/MaterialFixture.h"

namespace
{
using SharedMaterialDataTest = MaterialTest;

float SheetFloat(const SharedMaterialData& data, int32_t name)
{
    const int32_t position = data.properties.FindPropertyIndex(name, kShaderPropFloat);
    return position >= 0 ? data.properties.GetFloat(position) : -1.0f;
}

TEST_F(SharedMaterialDataTest, ARetainedSnapshotStaysAsItWasWhileTheMaterialMovesToItsOwnCopy)
{
    Material& material = Create(Load(LitForm()));
    SharedMaterialData* snapshot = material.RetainSharedData();
    EXPECT_EQ(snapshot->GetRefCount(), 2);
    material.SetFloatProperty(Id("_Glossiness"), 0.9f);

    EXPECT_EQ(SheetFloat(*snapshot, Id("_Glossiness")), 0.5f);
    EXPECT_EQ(snapshot->GetRefCount(), 1) << "the material gave its reference up";
    ASSERT_NE(material.GetSharedData(), snapshot);
    EXPECT_EQ(material.GetSharedData()->GetRefCount(), 1);
    EXPECT_EQ(SheetFloat(*material.GetSharedData(), Id("_Glossiness")), 0.9f);
    snapshot->DropReference(kMemMaterial);

    const SharedMaterialData* alone = material.GetSharedData();
    material.SetFloatProperty(Id("_Glossiness"), 0.1f);
    EXPECT_EQ(material.GetSharedData(), alone) << "a record held alone is written in place";
}

TEST_F(SharedMaterialDataTest, OnlyPropertiesTheStateOrTheShadowCasterReadMakeTheRecordDirty)
{
    Material& material = Create(Load(LitForm()));
    struct Case
    {
        const char* name;
        bool dirties;
    };
    const Case cases[] = {
        {"_Glossiness", false}, {"_MaterialUndeclared", false}, {"_Cull", true}, {"_StencilRef", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        material.UpdateStateHashes();
        material.SetFloatProperty(Id(c.name), 1.0f);
        EXPECT_EQ(material.GetSharedData()->IsDirty(), c.dirties);
        const int32_t count = material.GetSharedData()->GetRefCount();
        SharedMaterialData* tried = material.TryRetainSharedData();
        EXPECT_EQ(tried == nullptr, c.dirties) << "only a clean record is handed out without building";
        if (tried != nullptr)
            tried->DropReference(kMemMaterial);
        EXPECT_EQ(material.GetSharedData()->GetRefCount(), count);
    }
}

TEST_F(SharedMaterialDataTest, TheStateHashFollowsTheStatePropertiesAndIsZeroWithoutThem)
{
    Material& lit = Create(Load(LitForm()));
    SharedMaterialData* before = lit.RetainSharedData();
    EXPECT_NE(before->stateHash, 0);
    EXPECT_NE(before->shadowStateHash, 0);
    lit.SetFloatProperty(Id("_Cull"), 1.0f);
    SharedMaterialData* after = lit.RetainSharedData();
    EXPECT_FALSE(after->IsDirty());
    EXPECT_NE(after->stateHash, before->stateHash);
    before->DropReference(kMemMaterial);
    after->DropReference(kMemMaterial);

    Material& plain = Create(Load(OtherForm()));
    EXPECT_EQ(plain.GetSharedData()->stateHash, 0) << "no state reads a property";
    EXPECT_EQ(plain.GetSharedData()->shadowStateHash, 0) << "no shadow caster";
}

TEST_F(SharedMaterialDataTest, ANegativeTagValueRemovesOnlyThatTagsOverride)
{
    // Fixed ids: none can be the one "MaterialTag" gets, whichever strings earlier tests registered.
    constexpr int32_t kFirst = kShaderTagIgnoreProjector, kSecond = kShaderTagShadowSupport,
                      kThird = kShaderTagPassFlags, kAbsent = kShaderTagForceNoShadowCasting;
    Material& material = Create(Load(OtherForm()));
    material.UnshareSharedData();
    SharedMaterialData& data = const_cast<SharedMaterialData&>(*material.GetSharedData());
    data.SetTagOverride(kThird, 3);
    data.SetTagOverride(kFirst, 1);
    data.SetTagOverride(kSecond, 2);
    data.SetTagOverride(kSecond, 5);
    using Entries = std::vector<SharedMaterialData::TagOverride>;
    const auto entries = [&] { return Entries(data.tagOverrides.begin(), data.tagOverrides.end()); };
    EXPECT_EQ(entries(), (Entries{{kFirst, 1}, {kSecond, 5}, {kThird, 3}}));
    data.SetTagOverride(kAbsent, -1);
    EXPECT_EQ(entries(), (Entries{{kFirst, 1}, {kSecond, 5}, {kThird, 3}}));
    data.SetTagOverride(kSecond, -1);
    EXPECT_EQ(entries(), (Entries{{kFirst, 1}, {kThird, 3}}));
    EXPECT_EQ(data.GetTagOverride(kThird), 3);
    EXPECT_EQ(data.GetTagOverride(kSecond), -1);

    material.SetTagOverride("MaterialTag", "On");
    material.SetTagOverride("MaterialTag", "");
    EXPECT_EQ(entries(), (Entries{{kFirst, 1}, {kThird, 3}}));
}

TEST_F(SharedMaterialDataTest, ApplyingAPassAddsTheMaterialsKeywordsAndRestoresTheGlobalSetAlsoWhenNoProgramApplies)
{
    using namespace shadervariantfixture;
    SerializedPass pass = Pass("FORWARD", "ForwardBase");
    pass.m_Programs[Glintwork::kShaderStageVertex] =
        SerializedVariants({{Keys({}), "ok"}, {Keys({"MATERIAL_KW_A"}), "ok"}}, kGLESProgramType);
    // A grab pass applies no program: the application answers null.
    SerializedPass grab;
    grab.m_Type = kSerializedPassGrab;
    Material& material = Create(Load(Form("Keyworded", {Sub({pass, grab})})));
    material.EnableKeyword("MATERIAL_KW_A");
    const KeywordBitSet global = Keys({"MATERIAL_KW_GLOBAL"});
    Global().keywords = global;

    const Glintwork::SubProgram* vertex = material.ApplyPass(0, Global());
    ASSERT_NE(vertex, nullptr);
    EXPECT_TRUE(vertex->GetKeywords().Test(ShaderKeywordRegistry::GetOrRegister("MATERIAL_KW_A")));
    EXPECT_EQ(Global().keywords, global);

    EXPECT_EQ(material.ApplyPass(1, Global()), nullptr);
    EXPECT_EQ(Global().keywords, global);

    SharedMaterialData* snapshot = material.RetainSharedData();
    Glintwork::SubProgram* chosen[kShaderStageCount] = {};
    Shader* shader = material.GetShaderOrDefault();
    ShaderPass& first = *shader->GetRuntimeShader()->GetSubShader(0).GetPass(0);
    EXPECT_EQ(SharedMaterialData::ApplyPass(*snapshot, Global(), shader, first, nullptr, chosen), vertex);
    EXPECT_EQ(chosen[Glintwork::kShaderStageVertex], vertex);
    EXPECT_EQ(Global().keywords, global);
    snapshot->DropReference(kMemMaterial);
}

// Snapshots handed to a reader thread while the main thread keeps editing: each snapshot's two floats
// were set together, so a reader never sees them apart. ThreadSanitizer checks the hand-over.
TEST_F(SharedMaterialDataTest, AThreadReadsSnapshotsWhileTheMainThreadEdits)
{
    Material& material = Create(Load(LitForm()));
    const int32_t alpha = Id("_Alpha"), gloss = Id("_Glossiness");
    std::mutex lock;
    std::deque<SharedMaterialData*> handed;
    std::atomic<bool> done{false};
    std::atomic<int> mismatches{0}, read{0};
    std::thread reader(
        [&]
        {
            for (;;)
            {
                // Read before the queue: a finish seen here means every snapshot is already queued, so an
                // empty queue after it is truly the end.
                const bool finished = done.load();
                SharedMaterialData* snapshot = nullptr;
                {
                    std::lock_guard<std::mutex> guard(lock);
                    if (!handed.empty())
                    {
                        snapshot = handed.front();
                        handed.pop_front();
                    }
                }
                if (snapshot == nullptr)
                {
                    if (finished)
                        return;
                    std::this_thread::yield();
                    continue;
                }
                if (SheetFloat(*snapshot, alpha) != SheetFloat(*snapshot, gloss))
                    ++mismatches;
                ++read;
                snapshot->DropReference(kMemMaterial);
            }
        });
    constexpr int kEdits = 400;
    for (int i = 0; i < kEdits; ++i)
    {
        material.SetFloatProperty(alpha, float(i));
        material.SetFloatProperty(gloss, float(i));
        SharedMaterialData* snapshot = material.RetainSharedData();
        std::lock_guard<std::mutex> guard(lock);
        handed.push_back(snapshot);
    }
    done.store(true);
    reader.join();
    EXPECT_EQ(read.load(), kEdits);
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(material.GetSharedData()->GetRefCount(), 1);
}
} // namespace
