#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/tests/KiteTextTestFont.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

void ExpectSize(Vector2 actual, float width, float height)
{
    EXPECT_EQ(actual.x, width);
    EXPECT_EQ(actual.y, height);
}

uint32_t Rgba(TessalyEngine::Color32 c)
{
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

std::u16string Text(pravix::String* text)
{
    return text == nullptr ? std::u16string() : std::u16string(text->View());
}

// Labels of a bitmap font whose glyphs are 10 units wide and 16 high, their top-left corner at the
// object's origin.
class UILabelTest : public KiteTextTest
{
protected:
    UILabelTest() : font(MakeBitmapFont(u"abcdef0[]", 10)) {}

    UILabel* Label(const char* text, int32_t width = 100, int32_t height = 100)
    {
        auto* label = MakeWith<UILabel>("label");
        label->SetRawPivot(KitePivot::kTopLeft);
        label->SetDimensions(width, height);
        label->SetBitmapFont(font);
        label->SetText(pravix::Str(text));
        return label;
    }

    UIFont* font;
};

TEST_F(UILabelTest, AnEqualTextReprocessesNothingAndANewWidthWrapsAgain)
{
    UILabel* label = Label("abc def");
    pravix::String* processed = label->GetProcessedText();
    EXPECT_EQ(Text(processed), u"abc def");
    label->SetText(pravix::Str("abc def"));
    EXPECT_EQ(label->GetProcessedText(), processed) << "the same text object: nothing was processed";
    label->SetWidth(50);
    EXPECT_EQ(Text(label->GetProcessedText()), u"abc\ndef") << "the space became the break";
    label->SetText(pravix::Str("fed"));
    EXPECT_EQ(Text(label->GetProcessedText()), u"fed");
}

TEST_F(UILabelTest, FontSizesAreKeptWithinZeroTo256)
{
    UILabel* label = Label("a");
    label->SetFontSize(300);
    EXPECT_EQ(label->GetFontSize(), 256);
    label->SetFontSize(-1);
    EXPECT_EQ(label->GetFontSize(), 0);
}

TEST_F(UILabelTest, ThePrintedSizeIsTheMeasuredOneAtTheLabelsFontSize)
{
    UILabel* label = Label("ab\nc");
    ExpectSize(label->GetPrintedSize(), 20.0f, 32.0f);
    label->SetFontSize(32);
    ExpectSize(label->GetPrintedSize(), 40.0f, 64.0f);
    label->SetText(pravix::Str("abcdef"));
    label->SetWidth(50);
    label->UpdateTextSettings();
    const Vector2 measured = KiteText::MeasureText(label->GetProcessedText());
    ExpectSize(label->GetPrintedSize(), measured.x, measured.y);
}

TEST_F(UILabelTest, WrapTextIsLimitedByTheWidthAloneNotTheHeight)
{
    UILabel* label = Label("", 25, 16);
    pravix::String* wrapped = nullptr;
    EXPECT_TRUE(label->WrapText(pravix::Str("aa bb cc dd"), wrapped));
    EXPECT_EQ(Text(wrapped), u"aa\nbb\ncc\ndd");
    label->SetText(pravix::Str("aa bb cc dd"));
    EXPECT_EQ(Text(label->GetProcessedText()), u"aa") << "its own text keeps to its one line";
}

// An input field's label keeps to one line and shows the end of a value wider than it, as typing leaves it in
// view: never the value's first letters with the rest wrapped away below the line.
TEST_F(UILabelTest, AnInputFieldShowsTheTailOfAValueWiderThanItsLabel)
{
    auto* input = MakeWith<UIInput>("input");
    input->label = Label("", 50, 16);
    input->SetValue(pravix::Str("abcdefab"));
    EXPECT_EQ(Text(input->label->GetText()), u"defab");
    EXPECT_EQ(Text(input->label->GetProcessedText()), u"defab");
    EXPECT_EQ(input->GetValue()->ToUTF8(), "abcdefab") << "the value itself is whole";
    input->label->SetWidth(100);
    input->Update();
    EXPECT_EQ(Text(input->label->GetText()), u"abcdefab") << "a wider label shows it all again";
}

// An engine font's glyphs are taken at the size the label covers on screen: the camera's pixels a world unit
// (its pixel height over twice its orthographic size) times the label's world scale, in whole pixels; its
// layout stays in the label's own units. Float error about one pixel a unit, a scale that rounds to one
// pixel, a perspective camera and a bitmap font keep the label's own size.
TEST_F(UILabelTest, AnEngineFontLabelTakesItsGlyphsAtTheSizeItCoversOnScreen)
{
    const struct
    {
        const char* what;
        int pixelHeight;
        float orthographicSize;
        float rootScale;
        float labelScale;
        int32_t fontSize;
        float density;
        int32_t requestSize;
        bool perspective = false;
    } cases[] = {
        {"one pixel a unit", 100, 50.0f, 1.0f, 1.0f, 16, 1.0f, 16},
        {"a label at scale 2 under a root of one pixel a unit", 100, 50.0f, 1.0f, 2.0f, 16, 0.5f, 32},
        // 750 / (2 x 1) x 0.0026666667 = 1.0000000125.
        {"a root of 2/750 under a camera of size 1 in 750 pixels", 750, 1.0f, 0.0026666667f, 1.0f, 32, 1.0f, 32},
        // 750 / (2 x 5) = 75 pixels a world unit; x 0.02666667 = 2; x 0.04 = 3, so 6 x 3 = 18.
        {"a battle's interface at 1/37.5", 750, 5.0f, 0.02666667f, 1.0f, 12, 0.5f, 24},
        {"a battle's speech window at 0.04", 750, 5.0f, 0.04f, 1.0f, 6, 1.0f / 3.0f, 18},
        // 1.2 rounds to 1 and 1.5 to 2.
        {"a label pulsing to 1.2", 100, 50.0f, 1.0f, 1.2f, 16, 1.0f, 16},
        {"a label grown to 1.5", 100, 50.0f, 1.0f, 1.5f, 16, 0.5f, 32},
        {"a label shrunk to 0.5", 100, 50.0f, 1.0f, 0.5f, 16, 1.0f, 16},
        {"a label at scale 2 under a perspective camera", 100, 50.0f, 1.0f, 2.0f, 16, 1.0f, 16, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TessalyEngine::Camera* camera = MakeCamera("camera", 0.0f, 200, c.pixelHeight);
        camera->SetOrthographicSize(c.orthographicSize);
        camera->SetOrthographic(!c.perspective);
        auto* root = MakeWith<KiteRoot>("root");
        root->GetTransform()->SetLocalScale(Vector3(c.rootScale, c.rootScale, c.rootScale));
        ASSERT_EQ(root->GetPixelSizeAdjustment(), 1.0f);
        auto* label = MakeWith<UILabel>("label", root->GetGameObject());
        label->SetRawPivot(KitePivot::kTopLeft);
        label->SetDimensions(400, 100);
        label->SetTrueTypeFont(EngineFont());
        label->SetFontSize(c.fontSize);
        label->SetText(pravix::Str("Commander"));
        label->GetTransform()->SetLocalScale(Vector3(c.labelScale, c.labelScale, c.labelScale));
        const Vector2 printed = label->GetPrintedSize();
        label->UpdateTextSettings();
        EXPECT_EQ(KiteText::pixelDensity, c.density);
        EXPECT_EQ(KiteText::requestSize, c.requestSize);
        EXPECT_EQ(printed.y, float(c.fontSize)) << "one line of the label's own size";
        // The nine letters measure about 6.2 font sizes at any density: in the label's units, not the screen's.
        EXPECT_NEAR(printed.x / float(c.fontSize), 6.2f, 0.2f);
        TessalyEngine::Object::DestroyImmediate(root->GetGameObject());
        TessalyEngine::Object::DestroyImmediate(camera->GetGameObject());
    }
}

// A parent that grows the label on screen has it fill again at its next update, its glyphs at the new size;
// a bitmap font's glyphs are its own pixels at any scale.
TEST_F(UILabelTest, ALabelGrownOnScreenFillsAgainAndABitmapFontKeepsItsOwnPixels)
{
    MakeCamera("camera", 0.0f, 200, 100);
    auto* parent = MakeWith<KitePanel>("parent");
    auto* label = MakeWith<UILabel>("label", parent->GetGameObject());
    label->SetTrueTypeFont(EngineFont());
    label->SetText(pravix::Str("Hg"));
    label->GetPrintedSize();
    label->changed = false;
    label->Update();
    EXPECT_FALSE(label->changed) << "the same size on screen";
    parent->GetTransform()->SetLocalScale(Vector3(3.0f, 3.0f, 3.0f));
    label->Update();
    EXPECT_TRUE(label->changed);
    label->GetPrintedSize();
    label->UpdateTextSettings();
    EXPECT_EQ(KiteText::requestSize, 48);

    UILabel* bitmap = Label("abc");
    bitmap->GetTransform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    ExpectSize(bitmap->GetPrintedSize(), 30.0f, 16.0f);
    bitmap->UpdateTextSettings();
    EXPECT_EQ(KiteText::pixelDensity, 1.0f);
    EXPECT_EQ(bitmap->ScreenPixelDensity(), 1.0f);
}

// Each change that grows the label on screen after its size was last read: its own scale, a grandparent's, a
// parent moved under a grown one, and the camera's view.
TEST_F(UILabelTest, ALabelFillsAgainAfterEveryChangeOfItsSizeOnScreen)
{
    struct Case
    {
        const char* what;
        void (*grow)(TessalyEngine::Transform* label, TessalyEngine::Transform* grown, TessalyEngine::Camera* camera);
    };
    const Case cases[] = {
        {"its own scale", [](TessalyEngine::Transform* label, TessalyEngine::Transform*, TessalyEngine::Camera*)
         { label->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f)); }},
        {"a grandparent's scale", [](TessalyEngine::Transform* label, TessalyEngine::Transform*, TessalyEngine::Camera*)
         { label->GetParent()->GetParent()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f)); }},
        {"a parent moved under a grown object",
         [](TessalyEngine::Transform* label, TessalyEngine::Transform* grown, TessalyEngine::Camera*)
         { label->GetParent()->SetParent(grown, false); }},
        {"the camera's view", [](TessalyEngine::Transform*, TessalyEngine::Transform*, TessalyEngine::Camera* camera)
         { camera->SetOrthographicSize(camera->GetOrthographicSize() / 2.0f); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TessalyEngine::Camera* camera = MakeCamera("camera", 0.0f, 200, 100);
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(50.0f);
        auto* grown = Make("grown");
        grown->GetTransform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
        auto* top = MakeWith<KitePanel>("top");
        auto* parent = Make("parent", top->GetGameObject());
        auto* label = MakeWith<UILabel>("label", parent);
        label->SetTrueTypeFont(EngineFont());
        label->SetText(pravix::Str("Hg"));
        label->GetPrintedSize();
        label->changed = false;
        label->Update();
        label->Update();
        EXPECT_FALSE(label->changed) << "the same size on screen";
        c.grow(label->GetTransform(), grown->GetTransform(), camera);
        label->Update();
        EXPECT_TRUE(label->changed);
        label->GetPrintedSize();
        label->UpdateTextSettings();
        EXPECT_EQ(KiteText::requestSize, 32);
        for (TessalyEngine::GameObject* made : {top->GetGameObject(), grown, camera->GetGameObject()})
            TessalyEngine::Object::DestroyImmediate(made);
    }
}

TEST_F(UILabelTest, WithEmbeddedCodesOffACodePrintsAsText)
{
    auto* panel = MakeWith<KitePanel>("panel");
    UILabel* label = Label("[ff0000]a");
    label->GetGameObject()->GetTransform()->SetParent(panel->GetTransform());
    KitePanel::UpdateAll();
    label->UpdateGeometry(panel);
    EXPECT_EQ(label->geometry->vertices->count, 4) << "the code takes no room";
    EXPECT_EQ(Rgba(label->geometry->colours->GetAt(0)), 0xff0000ffu);
    label->SetSupportsEmbeddedCodes(false);
    label->UpdateGeometry(panel);
    EXPECT_EQ(label->geometry->vertices->count, 9 * 4) << "every character of the code printed";
    EXPECT_EQ(Rgba(label->geometry->colours->GetAt(0)), 0xffffffffu);
}

TEST_F(UILabelTest, AFontRefreshRebuildsItsLabelsWithItsCurrentData)
{
    UILabel* label = Label("ab");
    UILabel* other = Label("ab");
    other->SetBitmapFont(MakeBitmapFont(u"ab", 10));
    ASSERT_EQ(label->GetPrintedSize().x, 20.0f);
    font->GetBitmapFont()->GetGlyph(u'a')->advance = 30;
    EXPECT_EQ(label->GetPrintedSize().x, 20.0f) << "kept until the font says it changed";
    label->changed = false;
    other->changed = false;
    font->RefreshUsers();
    EXPECT_TRUE(label->changed);
    EXPECT_EQ(label->GetBitmapFont(), font);
    EXPECT_EQ(label->GetPrintedSize().x, 40.0f);
    EXPECT_FALSE(other->changed) << "another font's label";
}

TEST_F(UILabelTest, TheCharacterUnderAPointComesFromItsExactBox)
{
    UILabel* label = Label("abc\nde");
    label->GetTransform()->SetPosition(Vector3(100.0f, 50.0f, 0.0f));
    struct Case
    {
        float x, y;
        int32_t index;
    };
    for (const Case& c : {Case{105.0f, 42.0f, 0}, Case{115.0f, 42.0f, 1}, Case{125.0f, 49.0f, 2},
                          Case{115.0f, 26.0f, 5}, Case{135.0f, 42.0f, 0}, Case{105.0f, 60.0f, 0}})
        EXPECT_EQ(label->GetCharacterAtPosition(Vector3(c.x, c.y, 0.0f), true), c.index) << c.x << ", " << c.y;
    EXPECT_EQ(label->GetCharacterAtPosition(Vector3(128.0f, 42.0f, 0.0f), false), 3) << "the nearest boundary";
}

// "a" link-free, "bc" the link to "e", "d" after it: each glyph 10 wide, the label's top-left at (100, 50).
TEST_F(UILabelTest, TheLinkUnderAPointIsTheAddressOfTheLinkWhoseTextHoldsIt)
{
    UILabel* label = Label("a[url=e]bc[/url]d[url=f]0");
    label->GetTransform()->SetPosition(Vector3(100.0f, 50.0f, 0.0f));
    struct Case
    {
        float x;
        const char16_t* url;
    };
    for (const Case& c :
         {Case{105.0f, nullptr}, Case{115.0f, u"e"}, Case{125.0f, u"e"}, Case{135.0f, nullptr}, Case{145.0f, nullptr}})
    {
        pravix::String* url = label->GetUrlAtPosition(Vector3(c.x, 42.0f, 0.0f));
        EXPECT_EQ(Text(url), c.url == nullptr ? std::u16string() : std::u16string(c.url)) << c.x;
        EXPECT_EQ(url == nullptr, c.url == nullptr) << c.x;
    }
    EXPECT_EQ(label->GetUrlAtCharacterIndex(-1), nullptr);
    EXPECT_EQ(label->GetUrlAtCharacterIndex(1000), nullptr);
}

TEST_F(UILabelTest, AFrameWithUnchangedLabelsAndSpritesAllocatesNothing)
{
    auto* panel = MakeWith<KitePanel>("panel");
    for (const char* text : {"abc", "de f"})
        Label(text)->GetTransform()->SetParent(panel->GetTransform());
    MakeWith<KiteSprite>("sprite", panel->GetGameObject());
    KitePanel::UpdateAll();
    for (int frame = 0; frame < 3; frame++)
    {
        const uint64_t allocations = pravix::ThreadAllocationCount();
        KitePanel::UpdateAll();
        EXPECT_EQ(pravix::ThreadAllocationCount(), allocations) << "frame " << frame;
    }
}
} // namespace
} // namespace Game
