#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Runtime/Testing/LogCapture.h"

#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::Rect;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

std::string Text(pravix::String* text)
{
    return text->ToUTF8();
}

TEST(KiteMathNumbers, IndicesWrapOrClampForEitherSign)
{
    struct Case
    {
        int32_t value, count, repeated, clamped;
    };
    const Case cases[] = {{-1, 4, 3, 0}, {9, 4, 1, 3}, {3, 0, 0, -1}, {-9, 4, 3, 0}, {5, 5, 0, 4}, {-2, 5, 3, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(KiteMath::RepeatIndex(c.value, c.count), c.repeated) << c.value << " of " << c.count;
        EXPECT_EQ(KiteMath::ClampIndex(c.value, c.count), c.clamped) << c.value << " of " << c.count;
    }
}

TEST(KiteMathNumbers, AnglesWrapIntoTheHalfTurnsAndTurnTheShortWay)
{
    EXPECT_EQ(KiteMath::WrapAngle(-190.0f), 170.0f);
    EXPECT_EQ(KiteMath::WrapAngle(540.0f), 180.0f);
    EXPECT_EQ(KiteMath::WrapAngle(-180.0f), -180.0f);
    EXPECT_EQ(KiteMath::RotateTowards(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_EQ(KiteMath::RotateTowards(10.0f, 350.0f, 30.0f), -10.0f);
    EXPECT_EQ(KiteMath::Fraction(-1.25f), 0.75f);
}

TEST(KiteMathNumbers, HexadecimalDigitsAndTexts)
{
    EXPECT_EQ(KiteMath::HexDigitValue(u'g'), 15);
    EXPECT_EQ(KiteMath::HexDigitValue(u'b'), 11);
    EXPECT_EQ(KiteMath::HexDigitValue(u'7'), 7);
    EXPECT_EQ(KiteMath::HexDigitChar(16), u'F');
    EXPECT_EQ(KiteMath::HexDigitChar(12), u'C');
    EXPECT_EQ(KiteMath::HexDigitChar(-1), u'/');
    EXPECT_EQ(Text(KiteMath::ToHex8(0x1ab)), "AB");
    EXPECT_EQ(Text(KiteMath::ToHex24(0x0a0b)), "000A0B");
    EXPECT_EQ(Text(KiteMath::ToHex32(-2)), "FFFFFFFE");
}

TEST(KiteMathColors, ChannelsPackFromRedDownAndRoundHalvesToEven)
{
    EXPECT_EQ(KiteMath::ColorToInt(Color(1.0f, 1.0f, 1.0f, 1.0f)), -1);
    EXPECT_EQ(KiteMath::ColorToInt(Color(0.5f, 0.0f, 0.0f, 0.0f)), 128 << 24);
    EXPECT_EQ(KiteMath::ColorToInt(Color(0.0f, 0.0f, 1.0f, 0.0f)), 0xFF00);
    const Color white = KiteMath::IntToColor(-1);
    EXPECT_FLOAT_EQ(white.r, 1.0f);
    EXPECT_FLOAT_EQ(white.a, 1.0f);
    EXPECT_FLOAT_EQ(KiteMath::IntToColor(0x00FF0000).g, 1.0f);
    EXPECT_FLOAT_EQ(KiteMath::IntToColor(0x00FF0000).r, 0.0f);
}

TEST(KiteMathColors, AnOutOfRangeChannelStaysInItsOwnByte)
{
    EXPECT_EQ(KiteMath::ColorToInt(Color(0.0f, 0.0f, 2.0f, 0.0f)), 0xFF00);
    EXPECT_EQ(KiteMath::ColorToInt(Color(0.0f, -1.0f, 0.0f, 1.0f)), 0xFF);
}

TEST(KiteMathColors, BinaryTextSeparatesTheBytes)
{
    EXPECT_EQ(Text(KiteMath::IntToBinaryText(5, 4)), "0101");
    EXPECT_EQ(Text(KiteMath::IntToBinaryText(5, 8)), " 00000101");
    EXPECT_EQ(Text(KiteMath::IntToBinaryText(0x01020304, 32)), "00000001 00000010 00000011 00000100");
}

TEST(KiteMathRects, TextureCoordinatesFlipYAgainstPixelRows)
{
    const Rect uv = KiteMath::ToTexCoords(Rect(10.0f, 20.0f, 30.0f, 40.0f), 100, 200);
    EXPECT_FLOAT_EQ(uv.GetXMin(), 0.1f);
    EXPECT_FLOAT_EQ(uv.GetXMax(), 0.4f);
    EXPECT_FLOAT_EQ(uv.GetYMin(), 0.7f);
    EXPECT_FLOAT_EQ(uv.GetYMax(), 0.9f);
    const Rect back = KiteMath::ToPixels(uv, 100, 200, true);
    EXPECT_EQ(back.x, 10.0f);
    EXPECT_EQ(back.y, 20.0f);
    EXPECT_EQ(back.width, 30.0f);
    EXPECT_EQ(back.height, 40.0f);

    const Rect untouched = KiteMath::ToTexCoords(Rect(1.0f, 2.0f, 3.0f, 4.0f), 0, 200);
    EXPECT_EQ(untouched.x, 1.0f);
    EXPECT_EQ(untouched.height, 4.0f);

    const Rect snapped = KiteMath::SnapTexCoords(Rect(0.104f, 0.0f, 0.3f, 0.5f), 100, 10);
    EXPECT_FLOAT_EQ(snapped.GetXMin(), 0.1f);
    EXPECT_FLOAT_EQ(snapped.GetXMax(), 0.4f);
}

TEST(KiteMathRects, ConstrainOffsetsKeepContentInsideTheArea)
{
    struct Case
    {
        float contentMin, contentMax, expected;
    };
    // The area runs 0..100 on x; content wider than it is measured against an area grown by the
    // excess on both sides.
    const Case cases[] = {{110.0f, 150.0f, -50.0f},
                          {-20.0f, 180.0f, 0.0f},
                          {-30.0f, 20.0f, 30.0f},
                          {10.0f, 90.0f, 0.0f},
                          {-20.0f, 90.0f, 10.0f}};
    for (const Case& c : cases)
    {
        const Vector2 offset = KiteMath::ConstrainRect(Vector2(c.contentMin, 0.0f), Vector2(c.contentMax, 10.0f),
                                                       Vector2(0.0f, 0.0f), Vector2(100.0f, 10.0f));
        EXPECT_EQ(offset.x, c.expected) << c.contentMin << ".." << c.contentMax;
        EXPECT_EQ(offset.y, 0.0f);
    }
}

TEST(KiteMathSprings, StepsAreWholeMillisecondsOfAtMostOneSecond)
{
    EXPECT_EQ(KiteMath::SpringLerp(8.0f, 0.0f), 0.0f);
    EXPECT_EQ(KiteMath::SpringLerp(2.0f, 6.0f, 8.0f, 0.0f), 2.0f);
    EXPECT_EQ(KiteMath::SpringLerp(8.0f, 3.0f), KiteMath::SpringLerp(8.0f, 1.0f));
    // One step of 1 ms moves a strength-of-8 spring by 0.008 of the way.
    EXPECT_FLOAT_EQ(KiteMath::SpringLerp(8.0f, 0.001f), 0.008f);
    EXPECT_NEAR(KiteMath::SpringLerp(8.0f, 1.0f), 1.0 - std::pow(0.992, 1000.0), 1e-4);
    const Vector3 moved = KiteMath::SpringLerp(Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), 8.0f, 1.0f);
    EXPECT_FLOAT_EQ(moved.x, 10.0f * KiteMath::SpringLerp(8.0f, 1.0f));
}

TEST(KiteMathSprings, DampingDecaysTheVelocityAndReturnsTheDistanceItCovers)
{
    Vector3 velocity(10.0f, 0.0f, -5.0f);
    const Vector3 still = KiteMath::SpringDampen(velocity, 9.0f, 0.0f);
    EXPECT_EQ(still.x, 0.0f);
    EXPECT_EQ(velocity.x, 10.0f);

    const Vector3 offset = KiteMath::SpringDampen(velocity, 9.0f, 0.1f);
    const double d = std::pow(0.991, 100.0);
    EXPECT_NEAR(velocity.x, 10.0 * d, 1e-4);
    EXPECT_NEAR(offset.x, 10.0 * (d - 1.0) / std::log(0.991) * 0.06, 1e-3);
    EXPECT_NEAR(offset.z, -5.0 * (d - 1.0) / std::log(0.991) * 0.06, 1e-3);
}

TEST(KiteMathSprings, DampingWithoutStrengthCarriesTheVelocityOn)
{
    Vector2 velocity(2.0f, -1.0f);
    const Vector2 offset = KiteMath::SpringDampen(velocity, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(offset.x, 2.0f * 500.0f * 0.06f);
    EXPECT_FLOAT_EQ(offset.y, -1.0f * 500.0f * 0.06f);
    EXPECT_EQ(velocity.x, 2.0f);
}

TEST(KiteMathDistances, PointsAgainstSegmentsAndQuadrilaterals)
{
    EXPECT_FLOAT_EQ(KiteMath::DistancePointToSegment(Vector2(5.0f, 3.0f), Vector2(0.0f, 0.0f), Vector2(10.0f, 0.0f)),
                    3.0f);
    EXPECT_FLOAT_EQ(KiteMath::DistancePointToSegment(Vector2(-3.0f, 4.0f), Vector2(0.0f, 0.0f), Vector2(10.0f, 0.0f)),
                    5.0f);
    EXPECT_FLOAT_EQ(KiteMath::DistancePointToSegment(Vector2(1.0f, 1.0f), Vector2(1.0f, 2.0f), Vector2(1.0f, 2.0f)),
                    1.0f);

    auto* quad = pravix::Array<Vector2>::From(
        {Vector2(10.0f, 10.0f), Vector2(10.0f, 30.0f), Vector2(50.0f, 30.0f), Vector2(50.0f, 10.0f)});
    EXPECT_EQ(KiteMath::DistanceToRectangle(quad, Vector2(20.0f, 20.0f)), 0.0f);
    EXPECT_FLOAT_EQ(KiteMath::DistanceToRectangle(quad, Vector2(7.0f, 20.0f)), 3.0f);
    EXPECT_FLOAT_EQ(KiteMath::DistanceToRectangle(quad, Vector2(53.0f, 34.0f)), 5.0f);
}

class KiteMathCameraTest : public UiToolkitTest
{
};

TEST_F(KiteMathCameraTest, WorldCornersAreMeasuredOnTheScreen)
{
    TessalyEngine::Camera* camera = MakeCamera("camera", 0.0f);
    // Screen pixel (x, y) lies over world (x - 100, y - 50).
    auto* corners = pravix::Array<Vector3>::From({Vector3(-90.0f, -40.0f, 0.0f), Vector3(-90.0f, -20.0f, 0.0f),
                                                  Vector3(-50.0f, -20.0f, 0.0f), Vector3(-50.0f, -40.0f, 0.0f)});
    EXPECT_NEAR(KiteMath::DistanceToRectangle(corners, Vector2(7.0f, 20.0f), camera), 3.0f, 1e-3);
    EXPECT_EQ(KiteMath::DistanceToRectangle(corners, Vector2(20.0f, 20.0f), camera), 0.0f);
    EXPECT_THROW(KiteMath::DistanceToRectangle(corners, Vector2(), nullptr), pravix::NullReferenceException*);
}

void ExpectPoint(Vector2 actual, float x, float y)
{
    EXPECT_NEAR(actual.x, x, 1e-3) << "y " << actual.y;
    EXPECT_NEAR(actual.y, y, 1e-3) << "x " << actual.x;
}

TEST_F(KiteMathCameraTest, ScreenPointsLandInTheLocalSpaceOfTheWidgetOrItsParent)
{
    MakeCamera("camera", 0.0f);
    TessalyEngine::GameObject* panel = Make("panel");
    panel->GetTransform()->SetPosition(Vector3(10.0f, 20.0f, 0.0f));
    TessalyEngine::GameObject* widget = Make("widget", panel);
    widget->GetTransform()->SetLocalPosition(Vector3(5.0f, 5.0f, 0.0f));
    // Screen (30, 40) lies over world (-70, -10).
    ExpectPoint(KiteMath::ScreenToPixels(Vector2(30.0f, 40.0f), widget->GetTransform()), -85.0f, -35.0f);
    ExpectPoint(KiteMath::ScreenToParentPixels(Vector2(30.0f, 40.0f), widget->GetTransform()), -80.0f, -30.0f);
    // Without a parent the widget's own space serves.
    ExpectPoint(KiteMath::ScreenToParentPixels(Vector2(30.0f, 40.0f), panel->GetTransform()), -80.0f, -30.0f);
}

TEST_F(KiteMathCameraTest, ALayerNoCameraDrawsLeavesTheScreenPointAsItIsWithAWarning)
{
    MakeCamera("camera", 0.0f)->SetCullingMask(1);
    TessalyEngine::GameObject* widget = Make("widget");
    widget->SetLayer(9);
    widget->GetTransform()->SetPosition(Vector3(10.0f, 20.0f, 0.0f));
    for (auto convert : {&KiteMath::ScreenToPixels, &KiteMath::ScreenToParentPixels})
    {
        LogCapture log;
        ExpectPoint(convert(Vector2(30.0f, 40.0f), widget->GetTransform()), 30.0f, 40.0f);
        EXPECT_TRUE(log.Contains("layer 9"));
    }
}

TEST_F(KiteMathCameraTest, AnOverlayFollowsItsTargetThroughBothLayersCameras)
{
    TessalyEngine::Camera* world = MakeCamera("world", 0.0f);
    world->SetCullingMask(1);
    TessalyEngine::Camera* ui = MakeCamera("ui", 1.0f, 400, 200);
    ui->SetCullingMask(1 << 5);
    TessalyEngine::GameObject* target = Make("target");
    target->GetTransform()->SetPosition(Vector3(-50.0f, 0.0f, 0.0f));
    TessalyEngine::GameObject* overlay = Make("overlay");
    overlay->SetLayer(5);
    KiteMath::OverlayPosition(overlay->GetTransform(), target->GetTransform());
    // A quarter of the way across the world camera's view is a quarter of the way across the UI camera's.
    EXPECT_NEAR(overlay->GetTransform()->GetLocalPosition().x, -100.0f, 1e-3);
    EXPECT_NEAR(overlay->GetTransform()->GetLocalPosition().y, 0.0f, 1e-3);

    target->SetLayer(7);
    KiteMath::OverlayPosition(overlay->GetTransform(), target->GetTransform());
    EXPECT_NEAR(overlay->GetTransform()->GetLocalPosition().x, -100.0f, 1e-3) << "no camera draws the target";
}
} // namespace
} // namespace Game
