#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/GUILayer/GUIElementRegistry.h"
#include "Runtime/Camera/GUILayer/GUILayer.h"
#include "Runtime/Camera/GUILayer/GUIQuadGeometry.h"
#include "Runtime/Camera/GUILayer/GUITexture.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/Camera/tests/GUIElementTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"

namespace
{
using guielementtest::NewGUITextureOverPixels;

// The camera fixture's camera on its 200 × 100 screen with a GUI layer, and GUI textures of its own.
class GUILayerHitTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        m_Layer = guielementtest::AddGUILayer(*m_GameObject);
    }
    void TearDown() override
    {
        for (GUIElement* element : m_Elements)
            DestroyGameObjectHierarchy(element->GetGameObject());
        GUIElementRegistry::Instance()->ApplyPendingChanges();
        CameraTest::TearDown();
    }
    GUITexture* Add(float x, float y, float width, float height, float z = 0.0f, uint32_t layer = 0)
    {
        GUITexture* element = NewGUITextureOverPixels(x, y, width, height, z, m_Camera->ComputePixelRect(), layer);
        m_Elements.push_back(element);
        GUIElementRegistry::Instance()->ApplyPendingChanges();
        return element;
    }

    GUILayer* m_Layer = nullptr;
    std::vector<GUIElement*> m_Elements;
};

TEST_F(GUILayerHitTest, TheLeftAndBottomEdgesHitTheRightAndTopEdgesMiss)
{
    GUITexture* element = Add(20.0f, 10.0f, 40.0f, 30.0f);
    struct Case
    {
        const char* what;
        Vector2f point;
        bool hits;
    };
    const Case cases[] = {
        {"bottom left corner", Vector2f(20.0f, 10.0f), true},
        {"left edge", Vector2f(20.0f, 25.0f), true},
        {"bottom edge", Vector2f(40.0f, 10.0f), true},
        {"inside the top right corner", Vector2f(59.5f, 39.5f), true},
        {"right edge", Vector2f(60.0f, 25.0f), false},
        {"top edge", Vector2f(40.0f, 40.0f), false},
        {"left of it", Vector2f(19.5f, 25.0f), false},
        {"below it", Vector2f(40.0f, 9.5f), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_Layer->HitTest(c.point), c.hits ? element : nullptr) << c.what;
}

TEST_F(GUILayerHitTest, TheLargerLocalZWinsAndTiesKeepTheLowerInstanceID)
{
    GUITexture* low = Add(0.0f, 0.0f, 100.0f, 100.0f, 1.0f);
    GUITexture* high = Add(50.0f, 0.0f, 100.0f, 100.0f, 5.0f);
    EXPECT_EQ(m_Layer->HitTest(Vector2f(75.0f, 50.0f)), high);
    EXPECT_EQ(m_Layer->HitTest(Vector2f(25.0f, 50.0f)), low);

    GUITexture* tiedA = Add(150.0f, 0.0f, 40.0f, 40.0f, 2.0f);
    GUITexture* tiedB = Add(150.0f, 0.0f, 40.0f, 40.0f, 2.0f);
    GUITexture* lowerID = tiedA->GetInstanceID() < tiedB->GetInstanceID() ? tiedA : tiedB;
    EXPECT_EQ(m_Layer->HitTest(Vector2f(160.0f, 20.0f)), lowerID);
}

TEST_F(GUILayerHitTest, LayerTwoAndLayersOffTheCullingMaskAreNeverHit)
{
    Add(0.0f, 0.0f, 100.0f, 100.0f, 0.0f, 2);
    Add(100.0f, 0.0f, 100.0f, 100.0f, 0.0f, 5);
    m_Camera->m_CullingMask.m_Bits = 0xFFFFFFFFu & ~(1u << 5);
    EXPECT_EQ(m_Layer->HitTest(Vector2f(50.0f, 50.0f)), nullptr);
    EXPECT_EQ(m_Layer->HitTest(Vector2f(150.0f, 50.0f)), nullptr);
    m_Camera->m_CullingMask.m_Bits = 0xFFFFFFFFu;
    EXPECT_EQ(m_Layer->HitTest(Vector2f(50.0f, 50.0f)), nullptr);
    EXPECT_NE(m_Layer->HitTest(Vector2f(150.0f, 50.0f)), nullptr);
}

TEST_F(GUILayerHitTest, PendingRegistrationsWaitForTheNextDraw)
{
    GUITexture* element = Add(0.0f, 0.0f, 100.0f, 100.0f);
    element->SetEnabled(false);
    EXPECT_EQ(m_Layer->HitTest(Vector2f(50.0f, 50.0f)), element);
    GUIElementRegistry::Instance()->ApplyPendingChanges();
    EXPECT_EQ(m_Layer->HitTest(Vector2f(50.0f, 50.0f)), nullptr);
}

// A camera over the right half of the screen: its elements lay out in its own pixels, and a point over
// what it drew hits it; points left of its viewport hit nothing, even over an element.
TEST_F(GUILayerHitTest, AHalfViewportCameraHitsWhatItDrawsAndNothingOutsideItsViewport)
{
    m_Camera->SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    ASSERT_EQ(m_Camera->ComputePixelRect(), Rectf(100.0f, 0.0f, 100.0f, 100.0f));
    // Camera pixels [37.5, 62.5) × [37.5, 62.5): drawn at screen pixels [137.5, 162.5) × [37.5, 62.5).
    GUITexture* element = guielementtest::NewGUITexture(Vector3f(0.5f, 0.5f, 0.0f), Vector3f(0.25f, 0.25f, 1.0f),
                                                        Rectf(0.0f, 0.0f, 0.0f, 0.0f));
    m_Elements.push_back(element);
    GUIElementRegistry::Instance()->ApplyPendingChanges();
    EXPECT_EQ(element->GetScreenRect(m_Camera->ComputePixelRect()), Rectf(37.5f, 37.5f, 25.0f, 25.0f));

    EXPECT_EQ(m_Layer->HitTest(Vector2f(150.0f, 50.0f)), element);
    EXPECT_EQ(m_Layer->HitTest(Vector2f(137.5f, 37.5f)), element);
    EXPECT_EQ(m_Layer->HitTest(Vector2f(162.5f, 50.0f)), nullptr);
    // Screen pixel 50 lies over camera pixel 50 in neither space the camera draws.
    EXPECT_EQ(m_Layer->HitTest(Vector2f(50.0f, 50.0f)), nullptr);
    EXPECT_EQ(m_Layer->HitTest(Vector2f(99.5f, 50.0f)), nullptr);
}

TEST(GUIQuadGeometry, AGUITextureWithoutBordersStillDrawsNineSlices)
{
    GUIQuadGeometry geometry;
    const float xs[4] = {0.0f, 0.0f, 10.0f, 10.0f};
    const float us[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    BuildNineSlice(geometry, xs, us, xs, us, ColorRGBA32(1, 2, 3, 4));
    ASSERT_EQ(geometry.vertexCount, 16);
    ASSERT_EQ(geometry.indexCount, 54);
    // Cell (row 1, column 2): vertices 6, 10, 7 and 7, 10, 11.
    const std::vector<uint16_t> cell(geometry.indices + 30, geometry.indices + 36);
    EXPECT_EQ(cell, (std::vector<uint16_t>{6, 10, 7, 7, 10, 11}));
    const GUIVertex& v = geometry.vertices[4 * 2 + 1];
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 10.0f);
    EXPECT_EQ(v.u, 0.0f);
    EXPECT_EQ(v.v, 1.0f);
}

TEST_F(GUILayerHitTest, AGUITexturesMeshIsItsSnappedRectangleWithItsBordersInTexels)
{
    GUITexture* element = Add(10.4f, 20.6f, 50.0f, 40.0f);
    GUIQuadGeometry geometry;
    element->BuildGeometry(geometry, m_Camera->ComputePixelRect());
    ASSERT_EQ(geometry.vertexCount, 16);
    ASSERT_EQ(geometry.indexCount, 54);
    // With borders 0 the outer vertices are the snapped rectangle's corners.
    EXPECT_EQ(geometry.vertices[0].x, 10.0f);
    EXPECT_EQ(geometry.vertices[0].y, 21.0f);
    EXPECT_EQ(geometry.vertices[15].x, 60.0f);
    EXPECT_EQ(geometry.vertices[15].y, 61.0f);
    // The default colour, 0.5 in every channel, rounds to 128.
    EXPECT_EQ(geometry.vertices[5].color, ColorRGBA32(128, 128, 128, 128));
}
} // namespace
