#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/ui/graphics/Image.h"
#include "managed/ui/tests/ImageTestSupport.h"

namespace TessalyEngine::UI::testing
{
namespace
{
using Rows = std::vector<VertexRow>;

int g_Marks = 0;

// Writes a field as the deserializer does, through its recorded offset.
template <class T> void Store(pravix::Object* object, const char* name, T value)
{
    const pravix::Field* field = object->GetClass()->FindField(name);
    ASSERT_NE(field, nullptr) << name;
    ASSERT_EQ(field->size, sizeof(T)) << name;
    *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + field->offset) = value;
}

class UiImageTest : public UiDrawingTest
{
protected:
    // A 100 × 100 image with its pivot at the lower left, so positions read as in the rectangle.
    Image* MakeImage(Sprite* sprite, Vector2 size = Vector2(100.0f, 100.0f), bool underCanvas = true)
    {
        Image* image = MakeGraphic<Image>("image", size, Vector2(0.0f, 0.0f), underCanvas);
        image->SetSprite(sprite);
        image->AddGeometryDirtyListener(UiGraphicBase::Listener::Create([] { g_Marks++; }));
        g_Marks = 0;
        return image;
    }
    // A 64² sprite in the lower-left quarter of a 128² texture: outer UVs (0, 0, 0.5, 0.5).
    Sprite* QuarterSprite(Vector4 border = Vector4())
    {
        return MakeSprite(MakeTexture(128, 128), Rect(0.0f, 0.0f, 64.0f, 64.0f), border);
    }
};

TEST_F(UiImageTest, FillSettersResetTheOriginClampTheAmountAndMarkOnlyChanges)
{
    Image* image = MakeImage(QuarterSprite());
    image->SetFillOrigin(2);
    image->SetFillMethod(ImageFillMethod::Radial360);
    EXPECT_EQ(image->GetFillOrigin(), 2) << "the same method keeps its origin";
    image->SetFillMethod(ImageFillMethod::Radial90);
    EXPECT_EQ(image->GetFillOrigin(), 0);

    g_Marks = 0;
    image->SetFillAmount(1.7f);
    EXPECT_EQ(g_Marks, 0) << "1.7 clamps to the 1 already stored";
    const std::vector<std::pair<float, float>> amounts = {{1.5f, 1.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}};
    for (auto [given, stored] : amounts)
    {
        image->SetFillAmount(given);
        EXPECT_EQ(image->GetFillAmount(), stored) << given;
    }
    EXPECT_EQ(g_Marks, 2) << "1.5 onto 1 stores nothing new";

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    image->SetEventAlphaThreshold(0.25f);
    EXPECT_EQ(image->GetAlphaHitTestMinimumThreshold(), 0.75f);
    EXPECT_EQ(image->GetEventAlphaThreshold(), 0.25f);
#pragma GCC diagnostic pop
}

TEST_F(UiImageTest, LoadingBringsTheOriginAndAmountIntoTheirRanges)
{
    struct Case
    {
        ImageFillMethod method;
        int32_t origin;
        float amount;
        int32_t originAfter;
        float amountAfter;
    };
    const Case cases[] = {
        {ImageFillMethod::Vertical, 3, 0.5f, 0, 0.5f},  {ImageFillMethod::Horizontal, 1, 0.5f, 1, 0.5f},
        {ImageFillMethod::Radial180, 3, 0.5f, 3, 0.5f}, {ImageFillMethod::Radial360, 4, 0.5f, 0, 0.5f},
        {ImageFillMethod::Radial90, -1, 0.5f, 0, 0.5f}, {ImageFillMethod::Radial90, 2, 2.0f, 2, 1.0f},
    };
    Image* image = MakeImage(nullptr);
    for (const Case& c : cases)
    {
        Store(image, "m_FillMethod", c.method);
        Store(image, "m_FillOrigin", c.origin);
        Store(image, "m_FillAmount", c.amount);
        image->OnAfterDeserialize();
        EXPECT_EQ(image->GetFillOrigin(), c.originAfter) << static_cast<int>(c.method) << " " << c.origin;
        EXPECT_EQ(image->GetFillAmount(), c.amountAfter);
    }
}

TEST_F(UiImageTest, PixelsPerUnitAndPreferredSizesFollowTheSpriteAndDrawMode)
{
    Image* bare = MakeImage(MakeSprite(MakeTexture(4, 4), Rect(0.0f, 0.0f, 4.0f, 4.0f), Vector4(), 200.0f),
                            Vector2(10.0f, 10.0f), false);
    EXPECT_EQ(bare->GetPixelsPerUnit(), 2.0f) << "without a canvas the reference is 100";
    bare->SetSprite(nullptr);
    EXPECT_EQ(bare->GetPixelsPerUnit(), 1.0f);
    EXPECT_EQ(bare->GetPreferredWidth(), 0.0f);
    EXPECT_EQ(bare->GetPreferredHeight(), 0.0f);

    Image* image = MakeImage(QuarterSprite(Vector4(10.0f, 4.0f, 6.0f, 8.0f)));
    image->GetCanvas()->SetReferencePixelsPerUnit(50.0f);
    ASSERT_EQ(image->GetPixelsPerUnit(), 2.0f);
    const std::vector<std::pair<ImageDrawMode, std::vector<float>>> modes = {
        {ImageDrawMode::Simple, {32.0f, 32.0f}},
        {ImageDrawMode::Sliced, {8.0f, 6.0f}},
        {ImageDrawMode::Tiled, {8.0f, 6.0f}},
        {ImageDrawMode::Filled, {32.0f, 32.0f}},
    };
    for (const auto& [mode, preferred] : modes)
    {
        image->SetDrawMode(mode);
        EXPECT_EQ((std::vector<float>{image->GetPreferredWidth(), image->GetPreferredHeight()}), preferred)
            << static_cast<int>(mode);
    }

    RectTransform* rect = image->GetRectTransform();
    rect->SetAnchorMin(Vector2(0.25f, 0.5f));
    rect->SetAnchorMax(Vector2(0.75f, 1.0f));
    image->SetNativeSize();
    EXPECT_EQ((std::vector<float>{rect->GetAnchorMax().x, rect->GetAnchorMax().y}), (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ((std::vector<float>{rect->GetSizeDelta().x, rect->GetSizeDelta().y}), (std::vector<float>{32.0f, 32.0f}));
}

TEST_F(UiImageTest, ASpriteWithASeparateAlphaTextureDrawsWithTheEtc1Material)
{
    Sprite* sprite = QuarterSprite();
    Image* image = MakeImage(sprite);
    EXPECT_EQ(image->GetMaterial(), image->GetDefaultMaterial());
    SetAlphaTexture(sprite, MakeTexture(64, 64));
    ASSERT_NE(Image::GetEtc1DefaultMaterial(), nullptr);
    EXPECT_EQ(image->GetMaterial(), Image::GetEtc1DefaultMaterial());
    EXPECT_NE(image->GetMaterial(), image->GetDefaultMaterial());
    EXPECT_EQ(image->GetMainTexture(), sprite->GetTexture());
}

TEST_F(UiImageTest, TheMaterialUpdateHandsOnTheSpritesAlphaTextureAndClearsItWithoutASprite)
{
    Sprite* split = QuarterSprite();
    Texture2D* alpha = MakeTexture(64, 64);
    SetAlphaTexture(split, alpha);
    Image* image = MakeImage(split);
    Canvas::SendWillRenderCanvases();
    CanvasRenderer* renderer = image->GetCanvasRenderer();
    EXPECT_EQ(RendererAlphaTextureID(renderer), alpha->GetInstanceID());

    // A sprite without one leaves the renderer's alpha texture as it was.
    image->SetSprite(QuarterSprite());
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(RendererAlphaTextureID(renderer), alpha->GetInstanceID());

    image->SetSprite(nullptr);
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(RendererAlphaTextureID(renderer), 0);
}

TEST_F(UiImageTest, SimpleSpansTheRectangleOrKeepsTheSpritesAspectAboutThePivot)
{
    Image* image = MakeImage(QuarterSprite());
    EXPECT_EQ(Vertices(Populate(image)),
              (Rows{{0, 0, 0, 0}, {0, 100, 0, 0.5f}, {100, 100, 0.5f, 0.5f}, {100, 0, 0.5f, 0}}));

    // 64 × 32 into 100 × 100 about the centre: 100 × 50, centred.
    Image* wide = MakeGraphic<Image>("wide", Vector2(100.0f, 100.0f), Vector2(0.5f, 0.5f));
    wide->SetSprite(MakeSprite(MakeTexture(64, 32), Rect(0.0f, 0.0f, 64.0f, 32.0f)));
    wide->SetPreserveAspect(true);
    EXPECT_EQ(Vertices(Populate(wide)), (Rows{{-50, -25, 0, 0}, {-50, 25, 0, 1}, {50, 25, 1, 1}, {50, -25, 1, 0}}));
    wide->SetSprite(nullptr);
    EXPECT_EQ(Vertices(Populate(wide)), (Rows{{-50, -50, 0, 0}, {-50, 50, 0, 1}, {50, 50, 1, 1}, {50, -50, 1, 0}}))
        << "without a sprite the base quad";
}

// A 64² sprite with 16-pixel borders in a 128² texture, drawn at 1 unit per pixel: the grid runs 0, 16,
// 84, 100 and its texture coordinates 0, 0.125, 0.375, 0.5.
TEST_F(UiImageTest, SlicedKeepsTheBordersAndDrawsNineCellsColumnByColumn)
{
    Image* image = MakeImage(QuarterSprite(Vector4(16.0f, 16.0f, 16.0f, 16.0f)));
    image->SetDrawMode(ImageDrawMode::Sliced);
    VertexHelper* helper = Populate(image);
    ASSERT_EQ(helper->GetVertexCount(), 36);
    EXPECT_EQ(Vertices(helper, 0, 4),
              (Rows{{0, 0, 0, 0}, {0, 16, 0, 0.125f}, {16, 16, 0.125f, 0.125f}, {16, 0, 0.125f, 0}}));
    EXPECT_EQ(Vertices(helper, 12, 4),
              (Rows{{16, 0, 0.125f, 0}, {16, 16, 0.125f, 0.125f}, {84, 16, 0.375f, 0.125f}, {84, 0, 0.375f, 0}}))
        << "the fourth cell is the middle column's bottom";
    EXPECT_EQ(
        Vertices(helper, 16, 4),
        (Rows{{16, 16, 0.125f, 0.125f}, {16, 84, 0.125f, 0.375f}, {84, 84, 0.375f, 0.375f}, {84, 16, 0.375f, 0.125f}}));
    EXPECT_EQ(
        Vertices(helper, 32, 4),
        (Rows{{84, 84, 0.375f, 0.375f}, {84, 100, 0.375f, 0.5f}, {100, 100, 0.5f, 0.5f}, {100, 84, 0.5f, 0.375f}}));

    image->SetFillCenter(false);
    helper = Populate(image);
    ASSERT_EQ(helper->GetVertexCount(), 32);
    EXPECT_EQ(
        Vertices(helper, 16, 4),
        (Rows{{16, 84, 0.125f, 0.375f}, {16, 100, 0.125f, 0.5f}, {84, 100, 0.375f, 0.5f}, {84, 84, 0.375f, 0.375f}}))
        << "the centre is skipped";

    // 20 wide against 32 of borders: both shrink to 10 and meet.
    image->GetRectTransform()->SetSizeDelta(Vector2(20.0f, 100.0f));
    helper = Populate(image);
    EXPECT_EQ(Vertices(helper, 0, 4),
              (Rows{{0, 0, 0, 0}, {0, 16, 0, 0.125f}, {10, 16, 0.125f, 0.125f}, {10, 0, 0.125f, 0}}));
    EXPECT_EQ(Vertices(helper, 28, 4),
              (Rows{{10, 84, 0.375f, 0.375f}, {10, 100, 0.375f, 0.5f}, {20, 100, 0.5f, 0.5f}, {20, 84, 0.5f, 0.375f}}));

    image->SetSprite(MakeSprite(MakeTexture(64, 64), Rect(0.0f, 0.0f, 64.0f, 64.0f)));
    EXPECT_EQ(Populate(image)->GetVertexCount(), 4) << "without a border, simple";
}

TEST_F(UiImageTest, TiledRepeatsTheTextureItselfOrBuildsClippedTiles)
{
    Texture2D* texture = MakeTexture(64, 64);
    Image* image = MakeImage(MakeSprite(texture, Rect(0.0f, 0.0f, 64.0f, 64.0f)), Vector2(160.0f, 96.0f));
    image->SetDrawMode(ImageDrawMode::Tiled);
    EXPECT_EQ(Vertices(Populate(image)),
              (Rows{{0, 0, 0, 0}, {0, 96, 0, 1.5f}, {160, 96, 2.5f, 1.5f}, {160, 0, 2.5f, 0}}))
        << "a repeating texture tiles by itself";
    image->SetFillCenter(false);
    EXPECT_EQ(Populate(image)->GetVertexCount(), 0);

    image->SetFillCenter(true);
    texture->SetWrapMode(kTextureWrapModeClamp);
    VertexHelper* helper = Populate(image);
    ASSERT_EQ(helper->GetVertexCount(), 24) << "3 × 2 tiles";
    EXPECT_EQ(Vertices(helper, 8, 4), (Rows{{128, 0, 0, 0}, {128, 64, 0, 1}, {160, 64, 0.5f, 1}, {160, 0, 0.5f, 0}}))
        << "the row's last tile is cut with its texture";
    EXPECT_EQ(Vertices(helper, 20, 4),
              (Rows{{128, 64, 0, 0}, {128, 96, 0, 0.5f}, {160, 96, 0.5f, 0.5f}, {160, 64, 0.5f, 0}}));
}

TEST_F(UiImageTest, TiledWithABorderDrawsCentreSidesThenCorners)
{
    // 32² with borders of 8: tiles of 16 over a region 8..40 on a 48² image, 2 × 2 of them.
    Image* image =
        MakeImage(MakeSprite(MakeTexture(32, 32), Rect(0.0f, 0.0f, 32.0f, 32.0f), Vector4(8.0f, 8.0f, 8.0f, 8.0f)),
                  Vector2(48.0f, 48.0f));
    image->SetDrawMode(ImageDrawMode::Tiled);
    VertexHelper* helper = Populate(image);
    ASSERT_EQ(helper->GetVertexCount(), (4 + 8 + 4) * 4);
    EXPECT_EQ(Vertices(helper, 12, 4),
              (Rows{{24, 24, 0.25f, 0.25f}, {24, 40, 0.25f, 0.75f}, {40, 40, 0.75f, 0.75f}, {40, 24, 0.75f, 0.25f}}));
    EXPECT_EQ(Vertices(helper, 16, 4),
              (Rows{{0, 8, 0, 0.25f}, {0, 24, 0, 0.75f}, {8, 24, 0.25f, 0.75f}, {8, 8, 0.25f, 0.25f}}))
        << "the first left side";
    EXPECT_EQ(Vertices(helper, 60, 4),
              (Rows{{40, 40, 0.75f, 0.75f}, {40, 48, 0.75f, 1}, {48, 48, 1, 1}, {48, 40, 1, 0.75f}}))
        << "the upper-right corner comes last";

    image->SetFillCenter(false);
    EXPECT_EQ(Populate(image)->GetVertexCount(), (8 + 4) * 4);
}

TEST_F(UiImageTest, TooManyTilesLogTheImageAndEnlargeTheTilesUnderTheCap)
{
    // Tiles of 10 with borders of 1 over 1380 × 1230: 138 × 123 tiles, an estimate of 140 × 125 × 4 = 70,000.
    Image* image =
        MakeImage(MakeSprite(MakeTexture(12, 12), Rect(0.0f, 0.0f, 12.0f, 12.0f), Vector4(1.0f, 1.0f, 1.0f, 1.0f)),
                  Vector2(1382.0f, 1232.0f));
    image->SetDrawMode(ImageDrawMode::Tiled);
    ExpectLoggedLine("Too many sprite tiles on Image \"image\". The tile size will be increased. To remove the limit "
                     "on the number of tiles, convert the Sprite to an Advanced texture, remove the borders, clear the "
                     "Packing tag and set the Wrap mode to Repeat.");
    LogCapture log;
    VertexHelper* helper = Populate(image);
    EXPECT_TRUE(log.Contains("\"image\"")) << "the error names the image";
    // ratio 1.12: floor(√(16250 / 1.12) − 2) = 118 across, floor(√(16250 / 1.12) × 1.12 − 2) = 132 up.
    EXPECT_EQ(helper->GetVertexCount(), (118 * 132 + 2 * 118 + 2 * 132 + 4) * 4);

    // Without the centre only the sides count: 138 + 8,000 tiles along them estimate 65,120 vertices, and
    // the enlarged counts floor(16246 / (2 × (ratio + 1))) = 7,985 and 137 keep (W + H) × 8 + 16 under the cap.
    image->SetFillCenter(false);
    image->GetRectTransform()->SetSizeDelta(Vector2(1382.0f, 80002.0f));
    log.Clear();
    helper = Populate(image);
    EXPECT_TRUE(log.Contains("\"image\""));
    EXPECT_EQ(helper->GetVertexCount(), (7985 + 137) * 8 + 16);
    image->SetFillCenter(true);
    image->GetRectTransform()->SetSizeDelta(Vector2(1382.0f, 1232.0f));

    // Tiles a ten-millionth of a unit wide would overflow 32-bit counts; the mesh still fits the cap.
    image->SetSprite(
        MakeSprite(MakeTexture(12, 12), Rect(0.0f, 0.0f, 12.0f, 12.0f), Vector4(1.0f, 1.0f, 1.0f, 1.0f), 1.0e9f));
    log.Clear();
    helper = Populate(image);
    EXPECT_TRUE(log.Contains("\"image\""));
    EXPECT_GT(helper->GetVertexCount(), 0);
    EXPECT_LE(helper->GetVertexCount(), Image::kMaxTiledVertices);
}

TEST_F(UiImageTest, FilledCutsTheQuadByMethodAmountAndOrigin)
{
    Image* image = MakeImage(MakeSprite(MakeTexture(64, 64), Rect(0.0f, 0.0f, 64.0f, 64.0f)));
    image->SetDrawMode(ImageDrawMode::Filled);
    const Rows whole = {{0, 0, 0, 0}, {0, 100, 0, 1}, {100, 100, 1, 1}, {100, 0, 1, 0}};
    for (ImageFillMethod method : {ImageFillMethod::Horizontal, ImageFillMethod::Vertical, ImageFillMethod::Radial90,
                                   ImageFillMethod::Radial180, ImageFillMethod::Radial360})
    {
        image->SetFillMethod(method);
        image->SetFillAmount(1.0f);
        EXPECT_EQ(Vertices(Populate(image)), whole) << static_cast<int>(method);
        image->SetFillAmount(0.0005f);
        EXPECT_EQ(Populate(image)->GetVertexCount(), 0) << static_cast<int>(method);
    }

    image->SetFillMethod(ImageFillMethod::Horizontal);
    image->SetFillOrigin(1);
    image->SetFillAmount(0.25f);
    EXPECT_EQ(Vertices(Populate(image)),
              (Rows{{75, 0, 0.75f, 0}, {75, 100, 0.75f, 1}, {100, 100, 1, 1}, {100, 0, 1, 0}}));
    image->SetFillMethod(ImageFillMethod::Vertical);
    image->SetFillAmount(0.25f);
    EXPECT_EQ(Vertices(Populate(image)), (Rows{{0, 0, 0, 0}, {0, 25, 0, 0.25f}, {100, 25, 1, 0.25f}, {100, 0, 1, 0}}))
        << "origin 0 fills from the bottom";

    image->SetFillMethod(ImageFillMethod::Radial90);
    image->SetFillClockwise(false);
    image->SetFillAmount(0.9995f);
    EXPECT_EQ(Vertices(Populate(image)), whole) << "above 0.999 nothing is cut";
    image->SetFillAmount(0.999f);
    EXPECT_NE(Vertices(Populate(image)), whole);
    image->SetFillClockwise(true);
    image->SetFillAmount(0.5f);
    ExpectNear(Vertices(Populate(image)), Rows{{0, 0, 0, 0}, {0, 100, 0, 1}, {100, 100, 1, 1}, {100, 100, 1, 1}});

    // 0.3 clockwise from the bottom: the lower-left quarter whole, the upper-left one swept a fifth of
    // the way up from the left (tan(18°) × 50 = 16.246), the right half empty.
    image->SetFillMethod(ImageFillMethod::Radial360);
    image->SetFillAmount(0.3f);
    ExpectNear(Vertices(Populate(image)), Rows{{0, 0, 0, 0},
                                               {0, 50, 0, 0.5f},
                                               {50, 50, 0.5f, 0.5f},
                                               {50, 0, 0.5f, 0},
                                               {0, 50, 0, 0.5f},
                                               {0, 66.246f, 0, 0.66246f},
                                               {0, 66.246f, 0, 0.66246f},
                                               {50, 50, 0.5f, 0.5f}});
}

// A 4² texture, clear on its left half and opaque on its right, on a 100² image centred on the origin.
TEST_F(UiImageTest, TheAlphaHitTestReadsTheSpritePixelUnderThePoint)
{
    Texture2D* texture = MakeTexture(4, 4);
    for (int32_t y = 0; y < 4; y++)
        for (int32_t x = 0; x < 2; x++)
            SetTexel(texture, x, y, Color(1.0f, 1.0f, 1.0f, 0.0f));
    Image* image = MakeGraphic<Image>("image", Vector2(100.0f, 100.0f), Vector2(0.5f, 0.5f), false);
    image->SetSprite(MakeSprite(texture, Rect(0.0f, 0.0f, 4.0f, 4.0f)));
    const Vector2 opaque(37.5f, 0.0f), clear(-37.5f, 0.0f);
    EXPECT_TRUE(image->IsRaycastLocationValid(clear, nullptr)) << "threshold 0 accepts everything";
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_TRUE(image->IsRaycastLocationValid(opaque, nullptr));
    EXPECT_FALSE(image->IsRaycastLocationValid(clear, nullptr));
    image->SetAlphaHitTestMinimumThreshold(1.5f);
    EXPECT_FALSE(image->IsRaycastLocationValid(opaque, nullptr)) << "above 1 nothing hits";

    image->SetAlphaHitTestMinimumThreshold(0.5f);
    SetReadable(texture, false);
    ExpectLoggedLine(
        "Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot be read. Texture '' is "
        "not readable, the texture memory can not be accessed from scripts. You can make the texture readable in the "
        "Texture Import Settings. Also make sure to disable sprite packing for this sprite.");
    LogCapture log;
    EXPECT_TRUE(image->IsRaycastLocationValid(clear, nullptr));
    EXPECT_TRUE(log.Contains("is not readable")) << "the error carries the engine's message";
}
} // namespace
} // namespace TessalyEngine::UI::testing
