#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/InternalCalls.h"
#include "managed/engine/Bounds.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/ScriptableObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tools/KiteDebugLog.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::Rect;
using TessalyEngine::Vector3;

// What the engine's side of a GUI pass was handed: labels with the GUI colour of the moment, and debug lines.
struct DrawnLabel
{
    float x, y;
    std::string text;
    float grey;
};
std::vector<DrawnLabel> g_Labels;
std::vector<std::vector<float>> g_Lines;
Color g_GuiColour;

int32_t InsidePass()
{
    return 1;
}
void RecordLabel(Rect* position, TessalyEngine::GUIContent* content, intptr_t)
{
    g_Labels.push_back({position->x, position->y, content->GetText()->ToUTF8(), g_GuiColour.r});
}
void RememberColour(Color* colour)
{
    g_GuiColour = *colour;
}
void RecordLine(Vector3* start, Vector3* end, Color* colour, float, bool)
{
    g_Lines.push_back({start->x, start->y, start->z, end->x, end->y, end->z, colour->r, colour->g, colour->b});
}

class KiteDebugLogTest : public UiToolkitTest
{
protected:
    KiteDebugLogTest() { KiteDebugLog::Clear(); }
    ~KiteDebugLogTest() override
    {
        KiteDebugLog::Clear();
        KiteDebugLog::debugEnabled = false;
        if (TessalyEngine::Object::IsAlive(KiteDebugLog::instance.Get()))
            TessalyEngine::Object::DestroyImmediate(KiteDebugLog::instance->GetGameObject());
    }
};

TEST_F(KiteDebugLogTest, KeepsTwentyOneLinesAndSplitsTextsAtLineFeeds)
{
    for (int i = 0; i < 25; i++)
        KiteDebugLog::AddLine(pravix::Str(std::to_string(i).c_str()));
    ASSERT_EQ(KiteDebugLog::lines->Count(), 21);
    EXPECT_EQ((*KiteDebugLog::lines)[0]->ToUTF8(), "4");
    EXPECT_EQ((*KiteDebugLog::lines)[20]->ToUTF8(), "24");

    KiteDebugLog::Clear();
    KiteDebugLog::LogText(pravix::Str("one\n\nthree"));
    ASSERT_EQ(KiteDebugLog::lines->Count(), 3);
    EXPECT_EQ((*KiteDebugLog::lines)[1]->ToUTF8(), "");
    KiteDebugLog::LogText(nullptr);
    EXPECT_EQ(KiteDebugLog::lines->Count(), 3);

    auto* values = pravix::Array<pravix::Ref<pravix::Object>>::New(2);
    values->Data()[0] = pravix::Str("a");
    values->Data()[1] = pravix::Str("b");
    KiteDebugLog::LogValues(values);
    EXPECT_EQ((*KiteDebugLog::lines)[3]->ToUTF8(), std::string("a") + KiteDebugLog::kValueSeparator + "b");
}

TEST_F(KiteDebugLogTest, SwitchingOnTwiceMakesOneObjectThatSwitchingOffKeeps)
{
    KiteDebugLog::SetDebugEnabled(true);
    KiteDebugLog* first = KiteDebugLog::instance.Get();
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(first));
    KiteDebugLog::SetDebugEnabled(true);
    EXPECT_EQ(KiteDebugLog::instance.Get(), first);
    KiteDebugLog::SetDebugEnabled(false);
    EXPECT_FALSE(KiteDebugLog::GetDebugEnabled());
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(first));
}

TEST_F(KiteDebugLogTest, TheClockReadsTheEngineTimeAtEveryCall)
{
    StepClock(0.1);
    const float before = KiteUnscaledClock::GetTime();
    StepClock(0.35);
    EXPECT_FLOAT_EQ(KiteUnscaledClock::GetTime(), before + 0.25f);
    EXPECT_FLOAT_EQ(KiteUnscaledClock::GetDeltaTime(), 0.25f);
}
class KiteDebugOverlayTest : public KiteDebugLogTest
{
protected:
    KiteDebugOverlayTest()
    {
        pravix::RegisterInternalCall("TessalyEngine.GUIUtility::Internal_GetGUIDepth()",
                                     reinterpret_cast<const void*>(&InsidePass));
        pravix::RegisterInternalCall(
            "TessalyEngine.GUI::INTERNAL_CALL_DoLabel(TessalyEngine.Rect&,TessalyEngine.GUIContent,System.IntPtr)",
            reinterpret_cast<const void*>(&RecordLabel));
        pravix::RegisterInternalCall("TessalyEngine.GUI::INTERNAL_set_color(TessalyEngine.Color&)",
                                     reinterpret_cast<const void*>(&RememberColour));
        pravix::RegisterInternalCall("TessalyEngine.Debug::INTERNAL_CALL_DrawLine(TessalyEngine.Vector3&,"
                                     "TessalyEngine.Vector3&,TessalyEngine.Color&,System.Single,System.Boolean)",
                                     reinterpret_cast<const void*>(&RecordLine));
        TessalyEngine::GUI::SetSkin(TessalyEngine::ScriptableObject::CreateInstance<TessalyEngine::GUISkin>());
        g_Labels.clear();
        g_Lines.clear();
    }
};

TEST_F(KiteDebugOverlayTest, DrawsNothingUntilThereIsStateToShowThenShadowedLines17Apart)
{
    KiteDebugLog* overlay = MakeWith<KiteDebugLog>("overlay");
    overlay->OnGUI();
    EXPECT_TRUE(g_Labels.empty()) << "the flag off and no lines";

    TessalyEngine::GameObject* item = Make("Say \"hi\"", Make("Root"));
    UICamera::SetHoveredObject(item);
    KiteDebugLog::debugEnabled = true;
    for (const char* line : {"one", "two", "three"})
        KiteDebugLog::lines->Add(pravix::Str(line));
    overlay->OnGUI();
    UICamera::SetHoveredObject(nullptr);
    ASSERT_EQ(g_Labels.size(), 16u) << "eight lines, each drawn twice";
    for (size_t line = 0; line < 8; line++)
    {
        const DrawnLabel& shadow = g_Labels[2 * line];
        const DrawnLabel& face = g_Labels[2 * line + 1];
        EXPECT_EQ(shadow.x, 5.0f);
        EXPECT_EQ(shadow.y, 5.0f + 17.0f * line) << line;
        EXPECT_EQ(shadow.grey, 0.0f) << "black first";
        EXPECT_EQ(face.x, 4.0f);
        EXPECT_EQ(face.y, 4.0f + 17.0f * line) << line;
        EXPECT_EQ(face.grey, 1.0f) << "then white";
        EXPECT_EQ(face.text, shadow.text);
    }
    EXPECT_EQ(g_Labels[2].text, "Hover: Root\\Say hi") << "the path without its quote marks";
    EXPECT_EQ(g_Labels[10].text, "one");
    EXPECT_EQ(g_Labels[14].text, "three");
}

TEST_F(KiteDebugOverlayTest, ABoxIsOutlinedInRedAtItsCentresDepth)
{
    KiteDebugLog::DrawBounds(TessalyEngine::Bounds(Vector3(10.0f, 20.0f, 3.0f), Vector3(4.0f, 6.0f, 8.0f)));
    EXPECT_EQ(g_Lines, (std::vector<std::vector<float>>{{8, 17, 3, 12, 17, 3, 1, 0, 0},
                                                        {8, 17, 3, 8, 23, 3, 1, 0, 0},
                                                        {12, 17, 3, 12, 23, 3, 1, 0, 0},
                                                        {8, 23, 3, 12, 23, 3, 1, 0, 0}}));
}
} // namespace
} // namespace Game
