#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/Font.h"
#include "managed/ui/tests/ImageTestSupport.h"
#include "managed/ui/text/FontRebuildTracker.h"
#include "managed/ui/text/Text.h"

namespace TessalyEngine::UI::testing
{
namespace
{
using Strings = std::vector<std::string>;

class UiTextTest : public UiDrawingTest
{
protected:
    ~UiTextTest() override
    {
        for (Text* text : texts)
            text->SetFont(nullptr);
    }
    // A text of 200 × 50, pivot at the lower left, its marks noted as "geometry" and "layout".
    Text* MakeText(const char* name, Font* font, bool underCanvas = true)
    {
        Text* text = MakeGraphic<Text>(name, Vector2(200.0f, 50.0f), Vector2(0.0f, 0.0f), underCanvas);
        text->SetFont(font);
        text->AddGeometryDirtyListener(UiGraphicBase::Listener::Create([this] { marks.push_back("geometry"); }));
        text->AddLayoutDirtyListener(UiGraphicBase::Listener::Create([this] { marks.push_back("layout"); }));
        texts.push_back(text);
        Canvas::SendWillRenderCanvases();
        marks.clear();
        return text;
    }
    static pravix::DelegateBase* RebuiltHandlers()
    {
        const pravix::Field* field = Font::StaticClass()->FindField("textureRebuilt");
        return static_cast<pravix::Ref<pravix::DelegateBase>*>(field->staticAddress)->Get();
    }

    Strings marks;
    std::vector<Text*> texts;
};

TEST_F(UiTextTest, LoadedFontSizesAreClampedSizeFirst)
{
    struct Case
    {
        int32_t size, minSize, maxSize;
        std::vector<int32_t> after;
    };
    const Case cases[] = {
        {500, 10, 40, {300, 10, 300}},
        {-3, 10, 40, {0, 0, 40}},
        {14, 20, 5, {14, 14, 14}},
    };
    for (const Case& c : cases)
    {
        UiFontData* data = UiFontData::MakeDefault();
        data->SetFontSize(c.size);
        data->SetMinSize(c.minSize);
        data->SetMaxSize(c.maxSize);
        data->OnAfterDeserialize();
        EXPECT_EQ((std::vector<int32_t>{data->GetFontSize(), data->GetMinSize(), data->GetMaxSize()}), c.after)
            << c.size;
    }
}

TEST_F(UiTextTest, SettingTextMarksOnlyRealChangesAndEmptyingMarksTheLayoutToo)
{
    Text* text = MakeText("t", MakeDynamicFont());
    text->SetText(nullptr);
    text->SetText(pravix::Str(""));
    EXPECT_TRUE(marks.empty()) << "empty onto empty";
    text->SetText(pravix::Str("Ag"));
    EXPECT_EQ(marks, (Strings{"geometry", "layout"}));
    marks.clear();
    text->SetText(pravix::Str("Ag"));
    EXPECT_TRUE(marks.empty()) << "an equal string";
    text->SetText(nullptr);
    EXPECT_EQ(text->GetText()->Length(), 0);
    EXPECT_EQ(marks, (Strings{"geometry", "layout"})) << "a fitter must let go of the old size";

    marks.clear();
    text->SetAlignByGeometry(true);
    EXPECT_EQ(marks, Strings{"geometry"}) << "the block's size stays";
    marks.clear();
    text->SetFontSize(20);
    text->SetFontSize(20);
    EXPECT_EQ(marks, (Strings{"geometry", "layout"}));
}

TEST_F(UiTextTest, PixelsPerUnitFollowsTheCanvasAndANonDynamicFontsOwnSize)
{
    Text* loose = MakeText("loose", MakeDynamicFont(), false);
    EXPECT_EQ(loose->GetPixelsPerUnit(), 1.0f) << "without a canvas";

    Text* text = MakeText("t", MakeFixedFont(32));
    text->SetFontSize(16);
    EXPECT_EQ(text->GetPixelsPerUnit(), 2.0f);
    text->SetFontSize(0);
    EXPECT_EQ(text->GetPixelsPerUnit(), 1.0f);
    EXPECT_EQ(text->GetGenerationSettings(Vector2()).fontSize, 0) << "a fixed font keeps its own size";

    text->SetFont(MakeDynamicFont());
    text->GetCanvas()->SetScaleFactor(1.5f);
    EXPECT_EQ(text->GetPixelsPerUnit(), 1.5f) << "a dynamic font renders at the canvas's scale";
}

TEST_F(UiTextTest, TheMeshIsTheGeneratorsQuadsLessItsLastInCanvasUnits)
{
    Text* text = MakeText("t", MakeDynamicFont());
    text->SetText(pravix::Str("AgA"));
    VertexHelper* helper = Populate(text);
    pravix::List<UIVertex>* generated = text->GetCachedTextGenerator()->GetVerts();
    ASSERT_GT(generated->Count(), 4);
    ASSERT_EQ(generated->Count() % 4, 0);
    ASSERT_EQ(helper->GetVertexCount(), generated->Count() - 4);
    for (int32_t i = 0; i < helper->GetVertexCount(); i++)
    {
        UIVertex vertex{};
        helper->ReadVertex(vertex, i);
        EXPECT_EQ(vertex.position.x, (*generated)[i].position.x) << i;
        EXPECT_EQ(vertex.position.y, (*generated)[i].position.y) << i;
        EXPECT_EQ(vertex.uv0.x, (*generated)[i].uv0.x) << i;
    }

    // At twice the canvas scale the generator works in pixels and the mesh comes back to units.
    text->GetCanvas()->SetScaleFactor(2.0f);
    helper = Populate(text);
    generated = text->GetCachedTextGenerator()->GetVerts();
    UIVertex first{};
    helper->ReadVertex(first, 0);
    EXPECT_EQ(first.position.x, (*generated)[0].position.x * 0.5f);

    text->SetText(pravix::Str(""));
    helper->AddVert(Vector3(), Color32(), Vector2());
    helper = Populate(text);
    EXPECT_LE(text->GetCachedTextGenerator()->GetVerts()->Count(), 4);
    EXPECT_EQ(helper->GetVertexCount(), 0) << "nothing to draw";
}

TEST_F(UiTextTest, TheTrackerSubscribesWhileAFontHasTextsAndRefreshesThemOnARebuild)
{
    Font* font = MakeDynamicFont();
    pravix::DelegateBase* before = RebuiltHandlers();
    Text* first = MakeText("first", font);
    Text* second = MakeText("second", font);
    EXPECT_NE(RebuiltHandlers(), before) << "subscribed with the first text";

    first->SetText(pravix::Str("Ag"));
    second->SetText(pravix::Str("Ag"));
    Canvas::SendWillRenderCanvases();
    marks.clear();
    Font::InvokeTextureRebuilt_Internal(font);
    EXPECT_EQ(marks, (Strings{"layout", "geometry", "layout", "geometry"})) << "both marked all dirty";

    first->SetEnabled(false);
    second->SetEnabled(false);
    EXPECT_EQ(RebuiltHandlers(), before) << "unsubscribed with the last text";
    marks.clear();
    Font::InvokeTextureRebuilt_Internal(font);
    EXPECT_TRUE(marks.empty());
    second->SetEnabled(true);
    EXPECT_NE(RebuiltHandlers(), before) << "subscribed again";
}

// The engine starting a font's glyph texture over reaches every text tracked under it, and the next
// pass draws them again from glyphs asked for anew.
TEST_F(UiTextTest, ARebuiltGlyphTextureRedrawsTheTextsOfItsFont)
{
    Font* font = MakeDynamicFont();
    Text* text = MakeText("t", font);
    text->SetText(pravix::Str("Ag"));
    Canvas::SendWillRenderCanvases();
    const int32_t drawn = UiGraphicBase::GetSharedMesh()->GetVertexCount();
    ASSERT_GT(drawn, 0);
    marks.clear();
    ResetGlyphTexture(font);
    EXPECT_EQ(marks, (Strings{"layout", "geometry"}));
    UiGraphicBase::GetSharedMesh()->Clear();
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(UiGraphicBase::GetSharedMesh()->GetVertexCount(), drawn) << "populated again, not from the cache";
}

TEST_F(UiTextTest, PreferredSizesMeasureTheStoredTextWithTheLayoutGenerator)
{
    Text* text = MakeText("t", MakeDynamicFont());
    text->SetText(pravix::Str("A"));
    const float one = text->GetPreferredWidth();
    text->SetText(pravix::Str("AAAA"));
    const float four = text->GetPreferredWidth();
    EXPECT_GT(one, 0.0f);
    EXPECT_NEAR(four, 4.0f * one, 1.0f) << "four advances of the same glyph";
    EXPECT_GT(text->GetPreferredHeight(), 0.0f);
    EXPECT_NE(text->GetCachedTextGeneratorForLayout(), text->GetCachedTextGenerator());
}
} // namespace
} // namespace TessalyEngine::UI::testing
