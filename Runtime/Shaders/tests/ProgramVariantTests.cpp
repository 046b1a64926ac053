#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Shaders/Glintwork/PassState.h"
#include "Runtime/Shaders/Glintwork/Program.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPendingUpdates.h"
#include "Runtime/Shaders/tests/ShaderDeviceFixture.h"
#include "Runtime/Shaders/tests/ShaderVariantFixture.h"
#include "Runtime/Testing/LogCapture.h"

using namespace Glintwork;
using namespace shadervariantfixture;

namespace
{
class ProgramVariants : public ShaderDeviceTest
{
protected:
    void TearDown() override
    {
        for (Program* program : m_Programs)
            program->Release();
        m_Programs.clear();
        ShaderDeviceTest::TearDown();
    }

    Program& Make(const std::vector<VariantSpec>& variants, int32_t stage = kShaderStageVertex)
    {
        m_Programs.push_back(BuildProgram(variants, stage, kGLESProgramType, &m_Ids));
        return *m_Programs.back();
    }

    SubProgram::PropertyIds m_Ids{kMemTempAlloc};
    std::vector<Program*> m_Programs;
};

struct SelectionCase
{
    const char* what;
    std::vector<KeywordBitSet> variants;
    size_t winner;
};

TEST_F(ProgramVariants, TheBestScoringVariantWinsAndTiesKeepTheFirst)
{
    const KeywordBitSet requested = Keys({"KW_A", "KW_B"});
    EXPECT_EQ(ScoreVariant(requested, Keys({"KW_A"})), 1);
    EXPECT_EQ(ScoreVariant(requested, Keys({"KW_A", "KW_B", "KW_X"})), -14);
    EXPECT_EQ(ScoreVariant(requested, Keys({})), 0);

    const SelectionCase cases[] = {
        {"fewer matches, nothing extra", {Keys({"KW_A", "KW_B", "KW_X"}), Keys({"KW_A"})}, 1},
        {"no keywords beats an extra one", {Keys({"KW_A", "KW_B", "KW_X"}), Keys({})}, 1},
        {"an exact match", {Keys({"KW_A"}), Keys({"KW_A", "KW_B"})}, 1},
        {"equal scores", {Keys({"KW_B"}), Keys({"KW_A"})}, 0},
    };
    for (const SelectionCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<VariantSpec> specs;
        for (const KeywordBitSet& keys : c.variants)
            specs.push_back({keys, "ok"});
        Program& program = Make(specs);
        FindSubProgramStatus status;
        const SubProgram* chosen = program.FindSubProgram(requested, nullptr, &status);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(status, kFindSubProgramFound);
        EXPECT_EQ(chosen->GetKeywords(), c.variants[c.winner]);
        EXPECT_NE(chosen->GetGpuProgram(), nullptr) << "made when first chosen";
    }
}

TEST_F(ProgramVariants, AnswersAreCachedNullIncluded)
{
    Program& empty = Make({});
    FindSubProgramStatus status;
    EXPECT_EQ(empty.FindSubProgram(Keys({"KW_A"}), nullptr, &status), nullptr);
    EXPECT_EQ(empty.GetCachedVariantCount(), 1u) << "a program with an id caches that nothing answers";

    Program& program = Make({{Keys({}), "ok"}, {Keys({"KW_A"}), "ok"}});
    const SubProgram* first = program.FindSubProgram(Keys({"KW_A"}), nullptr, &status);
    program.FindSubProgram(Keys({"KW_B"}), nullptr, &status);
    EXPECT_EQ(program.FindSubProgram(Keys({"KW_A"}), nullptr, &status), first);
    EXPECT_EQ(program.GetCachedVariantCount(), 2u);
}

TEST_F(ProgramVariants, AVariantUnsupportedAtLoadIsDroppedAndItsProgramNotStored)
{
    Program& program = Make({{Keys({"KW_A"}), "bad"}, {Keys({"KW_B"}), "ok"}});
    EXPECT_EQ(program.GetSubProgramCount(), 1u) << "the first variant's program is made at once";
    Program& lost = Make({{Keys({}), "bad"}}, kShaderStageFragment);
    PassState pass;
    pass.SetProgram(kShaderStageVertex, &program);
    pass.SetProgram(kShaderStageFragment, &lost);
    EXPECT_EQ(pass.GetProgram(kShaderStageFragment), nullptr);
    EXPECT_TRUE(pass.IsMissingStage());
    EXPECT_EQ(program.GetRefCount(), 2);
}

TEST_F(ProgramVariants, RenderJobsLookUpOneProgramAtOnce)
{
    std::vector<VariantSpec> specs = {{Keys({}), "ok"}};
    const char* names[] = {"KW_J0", "KW_J1", "KW_J2", "KW_J3", "KW_J4", "KW_J5", "KW_J6", "KW_J7"};
    for (const char* name : names)
        specs.push_back({Keys({name}), "ok"});
    Program& program = Make(specs);
    const int before = device->programsCreated;
    std::vector<std::thread> jobs;
    for (int job = 0; job < 4; ++job)
    {
        jobs.emplace_back(
            [&]
            {
                for (int round = 0; round < 200; ++round)
                {
                    const char* name = names[size_t(round) % std::size(names)];
                    FindSubProgramStatus status;
                    const SubProgram* chosen = program.FindSubProgram(Keys({name}), nullptr, &status);
                    EXPECT_EQ(chosen->GetKeywords(), Keys({name}));
                    Shader::ScheduleReset(nullptr);
                }
            });
    }
    for (std::thread& job : jobs)
        job.join();
    EXPECT_EQ(device->programsCreated - before, int(std::size(names))) << "each variant's program made once";
    EXPECT_EQ(program.GetCachedVariantCount(), std::size(names));
    dynamic_array<int32_t> resets;
    dynamic_array<int32_t> rechecks;
    ShaderPendingUpdates::Instance().Take(resets, rechecks);
    EXPECT_EQ(resets.size(), 800u);
}

// A pass whose vertex stage has a working variant without keywords and failing ones with keywords, and
// whose fragment stage always works.
class VariantChoice : public ProgramVariants
{
protected:
    void SetUp() override
    {
        ProgramVariants::SetUp();
        m_Shader = objecttransfertests::ProduceNew<Shader>();
        m_ErrorPass.SetProgram(kShaderStageVertex, &Make({{Keys({}), "error vertex"}}));
        m_ErrorPass.SetProgram(kShaderStageFragment, &Make({{Keys({}), "error fragment"}}, kShaderStageFragment));
        PassState::SetErrorShaderPass(&m_ErrorPass);
        dynamic_array<int32_t> resets;
        dynamic_array<int32_t> rechecks;
        ShaderPendingUpdates::Instance().Take(resets, rechecks);
    }
    void TearDown() override
    {
        PassState::SetErrorShaderPass(nullptr);
        Object::DestroyAndFree(m_Shader);
        ProgramVariants::TearDown();
    }

    void Build(PassState& pass, int failing)
    {
        std::vector<VariantSpec> vertex = {{Keys({}), "ok"}};
        for (int i = 0; i < failing; ++i)
            vertex.push_back({Keys({m_Names[size_t(i)]}), "bad"});
        pass.SetProgram(kShaderStageVertex, &Make(vertex));
        pass.SetProgram(kShaderStageFragment, &Make({{Keys({}), "ok"}}, kShaderStageFragment));
    }
    KeywordBitSet Requested(int count)
    {
        KeywordBitSet keys;
        for (int i = 0; i < count; ++i)
            keys.Set(ShaderKeywordRegistry::GetOrRegister(m_Names[size_t(i)]));
        return keys;
    }

    Shader* m_Shader = nullptr;
    PassState m_ErrorPass;
    std::vector<const char*> m_Names = {"KW_0", "KW_1", "KW_2", "KW_3", "KW_4", "KW_5",
                                        "KW_6", "KW_7", "KW_8", "KW_9", "KW_10"};
};

TEST_F(VariantChoice, AnUnsupportedVariantGivesWayToTheNextBestAndIsRemoved)
{
    PassState pass;
    Build(pass, 1);
    Global().keywords = Requested(1);
    SubProgram* out[kShaderStageCount];
    LogCapture log;
    pass.ChooseSubPrograms(m_Shader, out, Global());
    ASSERT_NE(out[kShaderStageVertex], nullptr);
    EXPECT_TRUE(out[kShaderStageVertex]->GetKeywords().IsEmpty());
    EXPECT_EQ(pass.GetProgram(kShaderStageVertex)->GetSubProgramCount(), 1u);
    EXPECT_EQ(log.Entries().size(), 0u);
    dynamic_array<int32_t> resets;
    dynamic_array<int32_t> rechecks;
    ShaderPendingUpdates::Instance().Take(resets, rechecks);
    EXPECT_TRUE(resets.empty() && rechecks.empty()) << "a variant was found: nothing to repair";
}

TEST_F(VariantChoice, RenderingAsJobsKeepsTheVariantAndWarns)
{
    PassState pass;
    Build(pass, 1);
    Global().keywords = Requested(1);
    Global().renderLoopInvertedFlag = 1;
    SubProgram* out[kShaderStageCount];
    LogCapture log;
    pass.ChooseSubPrograms(m_Shader, out, Global());
    ASSERT_NE(out[kShaderStageVertex], nullptr);
    EXPECT_TRUE(out[kShaderStageVertex]->GetKeywords().IsEmpty()) << "the unsupported keys still steer the choice";
    EXPECT_EQ(pass.GetProgram(kShaderStageVertex)->GetSubProgramCount(), 2u);
    EXPECT_EQ(log.Count("ShaderProgram is unsupported, but because jobified rendering is enabled the ShaderProgram "
                        "can not be removed."),
              1);
}

TEST_F(VariantChoice, TheTenthFailureDrawsTheErrorShadersProgramsAndQueuesTheShader)
{
    struct Case
    {
        int failing;
        bool fallsBack;
    } const cases[] = {{9, false}, {11, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.failing);
        PassState pass;
        Build(pass, c.failing);
        Global().keywords = Requested(c.failing);
        SubProgram* out[kShaderStageCount];
        pass.ChooseSubPrograms(m_Shader, out, Global());
        const SubProgram* errorVertex = m_ErrorPass.GetProgram(kShaderStageVertex)->GetSubProgram(0);
        EXPECT_EQ(out[kShaderStageVertex] == errorVertex, c.fallsBack);
        if (!c.fallsBack)
        {
            EXPECT_TRUE(out[kShaderStageVertex]->GetKeywords().IsEmpty());
        }
        dynamic_array<int32_t> resets;
        dynamic_array<int32_t> rechecks;
        ShaderPendingUpdates::Instance().Take(resets, rechecks);
        EXPECT_TRUE(resets.empty());
        ASSERT_EQ(rechecks.size(), c.fallsBack ? 1u : 0u);
        if (c.fallsBack)
        {
            EXPECT_EQ(rechecks[0], m_Shader->GetInstanceID());
        }
    }
}
} // namespace
