#include <gtest/gtest.h>

#include <string>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "managed/engine/ExitGUIException.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUISettings.h"
#include "managed/engine/GUIUtility.h"

namespace
{
using namespace TessalyEngine;

class GUIUtilityApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        GetGUIEventProcessor().GetGUIState(0) = GUIState();
        EngineApiTest::TearDown();
    }
};
} // namespace

// A state object stays with its id while it is asked for with its own type; another type replaces it.
TEST_F(GUIUtilityApi, StateObjectsAreKeptByIdAndType)
{
    pravix::Object* settings = GUIUtility::GetStateObject(TypeOf<GUISettings>(), 41);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetClass(), GUISettings::StaticClass());
    EXPECT_EQ(settings, GUIUtility::GetStateObject(TypeOf<GUISettings>(), 41));
    EXPECT_NE(settings, GUIUtility::GetStateObject(TypeOf<GUISettings>(), 42)) << "another id has its own";
    pravix::Object* content = GUIUtility::GetStateObject(TypeOf<GUIContent>(), 41);
    EXPECT_EQ(content->GetClass(), GUIContent::StaticClass());
    EXPECT_NE(settings, GUIUtility::GetStateObject(TypeOf<GUISettings>(), 41)) << "the old one is forgotten";
}

// Only an exit exception, wrapped in nothing but reflected-call wrappers, ends a pass quietly.
TEST_F(GUIUtilityApi, OnlyAnExitExceptionEndsAPassQuietly)
{
    const auto wrapped = [](pravix::Exception* inner, int depth)
    {
        for (int i = 0; i < depth; ++i)
            inner = pravix::NewObject<pravix::TargetInvocationException>(pravix::Str("call"), inner);
        return inner;
    };
    EXPECT_TRUE(GUIUtility::EndGUIFromException(pravix::NewObject<ExitGUIException>()));
    EXPECT_TRUE(GUIUtility::EndGUIFromException(wrapped(pravix::NewObject<ExitGUIException>(), 3)));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(nullptr));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(
        pravix::NewObject<pravix::ArgumentException>(pravix::Str("other"), pravix::NewObject<ExitGUIException>())));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(wrapped(pravix::NewObject<pravix::InvalidOperationException>(), 2)));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(wrapped(nullptr, 1))) << "a wrapper without an inner one";
}

// GUI calls need a running pass; the skin's settings fall back on the system's blink period.
TEST_F(GUIUtilityApi, GUICallsNeedARunningPass)
{
    const auto check = []
    {
        return ManagedOutcome(
            []
            {
                GUIUtility::CheckOnGUI();
                return std::string("passed");
            });
    };
    EXPECT_EQ("ArgumentException: You can only call GUI functions from inside OnGUI.", check());
    GetGUIEventProcessor().GetGUIState(0).guiDepth = 1;
    EXPECT_EQ("passed", check());

    auto* settings = pravix::NewObject<GUISettings>();
    EXPECT_EQ(2.0f, settings->GetCursorFlashSpeed());
    EXPECT_EQ(1.0f, settings->GetCursorColor().b);
    EXPECT_EQ(0.5f, settings->GetSelectionColor().r);
}
