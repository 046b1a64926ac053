#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIStyleState.h"
#include "managed/engine/RectOffset.h"
#include "managed/engine/ScriptableObject.h"

namespace
{
using TessalyEngine::Color;
using TessalyEngine::GUI;
using TessalyEngine::GUIContent;
using TessalyEngine::GUISkin;
using ManagedState = TessalyEngine::GUIStyleState;
using TessalyEngine::Rect;
using ManagedOffset = TessalyEngine::RectOffset;
using TessalyEngine::ScriptableObject;
using TessalyEngine::Vector2;
using EngineObject = TessalyEngine::Object;
using ManagedStyle = TessalyEngine::GUIStyle;

class GUISkinApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        GUISkin::ClearStatics();
        GetGUIEventProcessor().GetGUIState(0) = GUIState();
        EngineApiTest::TearDown();
    }

    static GUISkin* NewSkin()
    {
        auto* skin = static_cast<GUISkin*>(ScriptableObject::CreateInstance(TypeOf<GUISkin>()));
        EXPECT_TRUE(EngineObject::IsAlive(skin));
        return skin;
    }
    static ManagedStyle* Named(const char* name)
    {
        ManagedStyle* style = pravix::NewObject<ManagedStyle>();
        style->SetName(pravix::Str(name));
        return style;
    }
    static pravix::Array<pravix::Ref<ManagedStyle>>* Styles(std::initializer_list<ManagedStyle*> styles)
    {
        auto* array = pravix::Array<pravix::Ref<ManagedStyle>>::New(static_cast<int32_t>(styles.size()));
        int32_t i = 0;
        for (ManagedStyle* style : styles)
            array->Data()[i++] = style;
        return array;
    }
    static const ::GUIStyle& RecordOf(ManagedStyle* style)
    {
        return *reinterpret_cast<const ::GUIStyle*>(style->m_NativeRecord);
    }
};
} // namespace

// Custom styles hide built-in ones of the same name in any case, later ones earlier ones; the built-in
// property keeps its own style, and a nulled one comes back fresh under its slot's name.
TEST_F(GUISkinApi, StylesAreFoundByNameBlindToCase)
{
    GUISkin* skin = NewSkin();
    ManagedStyle* button = skin->GetBuiltinStyle(GUISkin::kButton);
    ASSERT_NE(button, nullptr) << "the skin was enabled, so its cache is built";
    EXPECT_EQ("button", button->GetName()->ToUTF8());
    EXPECT_EQ(button, skin->GetStyle(pravix::Str("BUTTON")));

    ManagedStyle* custom = Named("Button");
    ManagedStyle* first = Named("knob");
    ManagedStyle* later = Named("KNOB");
    skin->SetCustomStyles(Styles({custom, nullptr, first, later}));
    EXPECT_EQ(custom, skin->GetStyle(pravix::Str("button")));
    EXPECT_EQ(button, skin->GetBuiltinStyle(GUISkin::kButton));
    EXPECT_EQ(later, skin->FindStyle(pravix::Str("Knob")));
    // Enumerating gives what the names find, each style once: the hidden built-in and the earlier knob not.
    std::set<pravix::Object*> enumerated;
    int count = 0;
    for (GUISkin::StyleEnumerator* styles = skin->GetEnumerator(); styles->MoveNext(); ++count)
        enumerated.insert(styles->GetCurrent());
    EXPECT_EQ(21, count);
    EXPECT_EQ(21u, enumerated.size());
    EXPECT_TRUE(enumerated.count(custom) == 1 && enumerated.count(later) == 1);
    EXPECT_TRUE(enumerated.count(button) == 0 && enumerated.count(first) == 0);
    EXPECT_EQ(1u, enumerated.count(skin->GetBuiltinStyle(GUISkin::kScrollView)));

    skin->SetBuiltinStyle(GUISkin::kLabel, nullptr);
    ManagedStyle* label = skin->FindStyle(pravix::Str("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ("label", label->GetName()->ToUTF8());
    EXPECT_EQ(label, skin->GetBuiltinStyle(GUISkin::kLabel));
    EXPECT_TRUE(RecordOf(label).m_StretchWidth) << "a fresh default style";
    // The scrollbars' parts are found by their bar's name and a suffix.
    EXPECT_EQ(skin->GetBuiltinStyle(GUISkin::kHorizontalScrollbarThumb),
              skin->FindStyle(pravix::Str("horizontalScrollbarThumb")));
    EngineObject::DestroyImmediate(skin);
}

// Whatever cannot be found is the error style, red and stretched, with a warning; without a live current
// skin a name finds it too, with an error.
TEST_F(GUISkinApi, AMissingStyleIsTheErrorStyle)
{
    ExpectLoggedLine("There is no current GUISkin to find a style by name in");
    GUISkin* skin = NewSkin();
    {
        LogCapture log;
        ManagedStyle* style = skin->GetStyle(pravix::Str("nothing"));
        EXPECT_EQ(GUISkin::GetError(), style);
        EXPECT_EQ(1, log.Count("Unable to find style 'nothing' in skin"));
        EXPECT_TRUE(RecordOf(style).m_StretchHeight);
        EXPECT_EQ(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), RecordOf(style).m_Normal.m_TextColor);
    }
    {
        LogCapture log;
        EXPECT_EQ(GUISkin::GetError(), ManagedStyle::FromName(pravix::Str("button")));
        EXPECT_EQ(1, log.Count("There is no current GUISkin"));
    }
    // Making a skin current runs the skin-changed handlers in the order they were added.
    static std::vector<int> s_Calls;
    s_Calls.clear();
    auto* first = GUISkin::SkinChangedDelegate::Create([] { s_Calls.push_back(1); });
    auto* second = GUISkin::SkinChangedDelegate::Create([] { s_Calls.push_back(2); });
    GUISkin::AddSkinChanged(first);
    GUISkin::AddSkinChanged(second);
    skin->MakeCurrent();
    EXPECT_EQ(s_Calls, (std::vector<int>{1, 2}));
    GUISkin::RemoveSkinChanged(first);
    GUISkin::RemoveSkinChanged(second);
    EXPECT_EQ(skin->GetBuiltinStyle(GUISkin::kButton), ManagedStyle::FromName(pravix::Str("Button")));
    EngineObject::DestroyImmediate(skin);
    LogCapture log;
    EXPECT_EQ(GUISkin::GetError(), ManagedStyle::FromName(pravix::Str("button"))) << "a destroyed skin is none";
    EXPECT_EQ(1, log.Count("There is no current GUISkin"));
}

// Measuring rules of the managed side, and the skin only inside a pass.
TEST_F(GUISkinApi, ScreenSizesHeightsAndThePassCheck)
{
    ExpectLoggedLine("GUIStyle.Draw was called with a null GUIContent; use GUIContent.none");
    ManagedStyle* style = pravix::NewObject<ManagedStyle>();
    ManagedOffset* padding = style->GetPadding();
    padding->SetLeft(1);
    padding->SetRight(2);
    padding->SetTop(3);
    padding->SetBottom(4);
    Vector2 size = style->CalcScreenSize(Vector2(10.2f, 5.0f));
    EXPECT_EQ(14.0f, size.x);
    EXPECT_EQ(12.0f, size.y);
    style->SetFixedWidth(30.0f);
    EXPECT_EQ(30.0f, style->CalcScreenSize(Vector2(10.2f, 5.0f)).x);

    style->SetWordWrap(true);
    EXPECT_TRUE(style->IsHeightDependantOnWidth());
    style->SetImagePosition(TessalyEngine::kImagePositionImageOnly);
    EXPECT_FALSE(style->IsHeightDependantOnWidth());
    style->SetImagePosition(TessalyEngine::kImagePositionImageLeft);
    style->SetFixedHeight(8.0f);
    EXPECT_FALSE(style->IsHeightDependantOnWidth());

    EXPECT_EQ("ArgumentException: You can only call GUI functions from inside OnGUI.",
              ManagedOutcome([] { return (GUI::GetSkin(), std::string("returned")); }));
    LogCapture log;
    style->Draw(Rect(0.0f, 0.0f, 10.0f, 10.0f), nullptr, 3);
    EXPECT_EQ(1, log.Count("null GUIContent"));
}

// A style's states and insets point into its record: setting one copies into it, and the wrappers are
// made once and keep the style alive.
TEST_F(GUISkinApi, StatesAndInsetsAreTheStylesOwn)
{
    ManagedStyle* style = pravix::NewObject<ManagedStyle>();
    ManagedState* hover = style->GetState(ManagedStyle::kHover);
    EXPECT_EQ(hover, style->GetState(ManagedStyle::kHover));
    auto* loose = pravix::NewObject<ManagedState>();
    loose->SetTextColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    style->SetState(ManagedStyle::kOnActive, loose);
    EXPECT_EQ(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), RecordOf(style).m_OnActive.m_TextColor);
    EXPECT_NE(loose->m_NativeRecord, style->GetState(ManagedStyle::kOnActive)->m_NativeRecord);
    hover->SetTextColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), RecordOf(style).m_Hover.m_TextColor);

    auto* border = pravix::NewObject<ManagedOffset>();
    border->SetTop(6);
    style->SetOffset(ManagedStyle::kBorder, border);
    EXPECT_EQ(6, RecordOf(style).m_Border.m_Top);
    EXPECT_EQ("NullReferenceException",
              ManagedOutcome([&] { return (style->SetState(ManagedStyle::kNormal, nullptr), std::string("set")); })
                  .substr(0, 22));

    // Only the wrappers hold the style now; its record outlives them until the collector takes all.
    ManagedState* kept = style->GetState(ManagedStyle::kFocused);
    ManagedOffset* margin = style->GetMargin();
    style = nullptr;
    pravix::CollectGarbage();
    kept->SetTextColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    margin->SetLeft(2);
    EXPECT_EQ(2, margin->GetLeft());

    // A borrowed state's finaliser frees nothing; the style's record is freed once, however often its
    // finaliser runs.
    ManagedStyle* owner = pravix::NewObject<ManagedStyle>();
    ManagedState* borrowed = owner->GetState(ManagedStyle::kActive);
    borrowed->Finalize();
    borrowed->SetTextColor(Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(ColorRGBAf(0.25f, 0.25f, 0.25f, 1.0f), RecordOf(owner).m_Active.m_TextColor);
    owner->Finalize();
    EXPECT_EQ(0, owner->m_NativeRecord);
    owner->Finalize();

    // The line height is the font's line rounded, halves to even.
    ManagedStyle* plain = pravix::NewObject<ManagedStyle>();
    EXPECT_EQ(std::nearbyint(plain->GetLineHeight()), plain->GetLineHeight());
}
