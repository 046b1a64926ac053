#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/ui/graphics/RawImage.h"
#include "managed/ui/tests/ImageTestSupport.h"

namespace TessalyEngine::UI::testing
{
namespace
{
using Rows = std::vector<VertexRow>;

class UiRawImageTest : public UiDrawingTest
{
protected:
    RawImage* MakeRawImage()
    {
        RawImage* image = MakeGraphic<RawImage>("raw", Vector2(100.0f, 50.0f), Vector2(0.0f, 0.0f));
        image->AddGeometryDirtyListener(UiGraphicBase::Listener::Create([this] { marks.push_back("geometry"); }));
        image->AddMaterialDirtyListener(UiGraphicBase::Listener::Create([this] { marks.push_back("material"); }));
        return image;
    }
    std::vector<std::string> marks;
};

TEST_F(UiRawImageTest, WithoutATextureTheMainTextureIsTheWhiteOne)
{
    RawImage* image = MakeRawImage();
    EXPECT_EQ(image->GetMainTexture(), Texture2D::GetWhiteTexture());
    // This world has no graphics device and so no built-in white texture: with nothing to draw, the
    // mesh is empty.
    ASSERT_EQ(Texture2D::GetWhiteTexture(), nullptr);
    EXPECT_EQ(Populate(image)->GetVertexCount(), 0);
}

TEST_F(UiRawImageTest, TheUvRectanglePicksThePartOfTheTextureDrawn)
{
    RawImage* image = MakeRawImage();
    image->SetTexture(MakeTexture(8, 8));
    EXPECT_EQ(marks, (std::vector<std::string>{"geometry", "material"}));
    struct Case
    {
        Rect uv;
        Rows vertices;
    };
    const Case cases[] = {
        {Rect(0.5f, 0.0f, 0.5f, 1.0f), {{0, 0, 0.5f, 0}, {0, 50, 0.5f, 1}, {100, 50, 1, 1}, {100, 0, 1, 0}}},
        {Rect(0.0f, 0.0f, 2.0f, 2.0f), {{0, 0, 0, 0}, {0, 50, 0, 2}, {100, 50, 2, 2}, {100, 0, 2, 0}}},
    };
    for (const Case& c : cases)
    {
        image->SetUvRect(c.uv);
        EXPECT_EQ(Vertices(Populate(image)), c.vertices) << c.uv.x << " " << c.uv.width;
    }
    marks.clear();
    image->SetUvRect(Rect(0.0f, 0.0f, 2.0f, 2.0f));
    image->SetTexture(image->GetTexture());
    EXPECT_TRUE(marks.empty()) << "equal values mark nothing";
}

TEST_F(UiRawImageTest, NativeSizeIsTheTexturesPixelsUnderTheUvRectangle)
{
    RawImage* image = MakeRawImage();
    image->SetTexture(MakeTexture(256, 128));
    image->SetUvRect(Rect(0.0f, 0.0f, 0.5f, 1.0f));
    RectTransform* rect = image->GetRectTransform();
    rect->SetAnchorMin(Vector2(0.2f, 0.2f));
    image->SetNativeSize();
    EXPECT_EQ((std::vector<float>{rect->GetSizeDelta().x, rect->GetSizeDelta().y}), (std::vector<float>{128, 128}));
    EXPECT_EQ((std::vector<float>{rect->GetAnchorMax().x, rect->GetAnchorMax().y}), (std::vector<float>{0.2f, 0.2f}));
}
} // namespace
} // namespace TessalyEngine::UI::testing
