#include <gtest/gtest.h>

#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderService.h"

// Through the module's start-up, as the player's graphics start-up and shut-down reach it.
TEST(GlobalShaderState, TheShaderServiceCreatesAndDestroysTheGlobalState)
{
    StartLinkedModules();
    ShaderService* service = GetShaderService();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(ShaderKeywordRegistry::GetOrRegister("STEREO_INSTANCING_ON"), 27);

    service->CreateGlobalShaderState();
    GlobalShaderState* state = GlobalShaderStateInstance();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->renderLoopState, 0);
    EXPECT_TRUE(state->keywords.IsEmpty());
    EXPECT_TRUE(state->properties.IsEmpty());
    EXPECT_EQ(state->renderLoopFlag, 1);
    EXPECT_EQ(state->renderLoopInvertedFlag, 0);
    EXPECT_EQ(state->properties.GetRefCount(), 1);
    service->CreateGlobalShaderState();
    EXPECT_EQ(GlobalShaderStateInstance(), state) << "one record";

    service->DestroyGlobalShaderState();
    EXPECT_EQ(GlobalShaderStateInstance(), nullptr);
}

TEST(GlobalShaderState, ACopyForJobsChangesAlone)
{
    GlobalShaderState::Create();
    GlobalShaderState& global = *GlobalShaderStateInstance();
    global.renderLoopState = 7;
    global.renderLoopFlag = 0;
    global.renderLoopInvertedFlag = 1;
    global.keywords.Set(3);
    global.properties.SetFloatValue(12, 1.0f);

    GlobalShaderState copy;
    copy.CopyFrom(global);
    EXPECT_EQ(copy.renderLoopState, 7);
    EXPECT_EQ(copy.renderLoopFlag, 0);
    EXPECT_EQ(copy.renderLoopInvertedFlag, 1);
    EXPECT_EQ(copy.keywords, global.keywords);
    copy.properties.SetFloatValue(12, 2.0f);
    copy.properties.SetFloatValue(13, 3.0f);
    copy.keywords.Set(4);
    EXPECT_EQ(global.properties.GetFloat(global.properties.FindPropertyIndex(12, kShaderPropFloat)), 1.0f);
    EXPECT_FALSE(global.properties.HasProperty(13));
    EXPECT_FALSE(global.keywords.Test(4));
    GlobalShaderState::Destroy();
}
