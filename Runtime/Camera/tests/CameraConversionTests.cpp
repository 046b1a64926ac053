#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Random.h"

namespace
{
class CameraConversions : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        m_Forward = Normalize(Vector3f(1.0f, 0.5f, 2.0f));
        m_Transform->SetPositionAndRotation(Vector3f(3, -2, 5), FromToRotation(Vector3f(0, 0, 1), m_Forward));
    }
    Vector3f m_Forward;
};
} // namespace

TEST_F(CameraConversions, TheViewportCentreAtADistanceLiesThatFarAhead)
{
    ExpectNear(m_Camera->ViewportToWorldPoint(Vector3f(0.5f, 0.5f, 10)), Vector3f(3, -2, 5) + m_Forward * 10.0f, 1e-4f);
    m_Camera->SetOrthographic(true);
    ExpectNear(m_Camera->ViewportToWorldPoint(Vector3f(0.5f, 0.5f, 10)), Vector3f(3, -2, 5) + m_Forward * 10.0f, 1e-4f);
}

TEST_F(CameraConversions, WorldToScreenAndBackRoundTrips)
{
    for (bool orthographic : {false, true})
    {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        m_Camera->SetOrthographic(orthographic);
        const Vector3f points[] = {Vector3f(3, -2, 5) + m_Forward * 7.0f + Vector3f(0.5f, -1, 0),
                                   Vector3f(3, -2, 5) + m_Forward * 250.0f, Vector3f(4, -1, 8)};
        for (const Vector3f& p : points)
        {
            bool succeeded = false;
            const Vector3f screen = m_Camera->WorldToScreenPoint(p, &succeeded);
            EXPECT_TRUE(succeeded);
            EXPECT_NEAR(screen.z, Dot(p - Vector3f(3, -2, 5), m_Forward), 1e-4f);
            ExpectNear(m_Camera->ScreenToWorldPoint(screen), p, 1e-4f * std::max(1.0f, screen.z));
            const Vector3f viewport = m_Camera->WorldToViewportPoint(p);
            ExpectNear(m_Camera->ViewportToWorldPoint(viewport), p, 1e-4f * std::max(1.0f, screen.z));
            ExpectNear(m_Camera->ScreenToViewportPoint(screen), viewport, 1e-5f);
        }
    }
}

TEST_F(CameraConversions, APointOnTheCameraPlaneFailsToProject)
{
    // Unrotated, so that the point lies exactly on the plane z = 5.
    m_Transform->SetRotation(Quaternionf::Identity());
    bool succeeded = true;
    const Vector3f screen = m_Camera->WorldToScreenPoint(Vector3f(5, 1, 5), &succeeded);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(screen, Vector3f(0, 0, 0));
}

TEST_F(CameraConversions, RaysStartOnTheNearPlane)
{
    const Vector3f origin(3, -2, 5);
    const Vector3f screenPoints[] = {Vector3f(0, 0, 0), Vector3f(100, 50, 3), Vector3f(173, 12, 0)};

    m_Camera->SetOrthographic(true);
    for (const Vector3f& s : screenPoints)
    {
        const Ray ray = m_Camera->ScreenPointToRay(s);
        ExpectNear(ray.direction, m_Forward, 1e-5f);
        EXPECT_NEAR(Dot(ray.origin - origin, m_Forward), m_Camera->GetNear(), 1e-4f);
    }
    const Ray a = m_Camera->ScreenPointToRay(screenPoints[0]);
    const Ray b = m_Camera->ScreenPointToRay(screenPoints[2]);
    // Orthographic size 5 over 100 pixels: the corner sits at (-10, -5), (173, 12) at (7.3, -3.8).
    const Vector3f apart = b.origin - a.origin;
    EXPECT_NEAR(Magnitude(apart), std::sqrt(17.3f * 17.3f + 1.2f * 1.2f), 1e-3f);

    m_Camera->SetOrthographic(false);
    const Ray centre = m_Camera->ScreenPointToRay(Vector3f(100, 50, 0));
    ExpectNear(centre.direction, m_Forward, 1e-5f);
    ExpectNear(centre.origin, origin + m_Forward * m_Camera->GetNear(), 1e-4f);
    const Ray corner = m_Camera->ScreenPointToRay(Vector3f(0, 0, 0));
    // The ray passes through the corner of the far plane.
    const float halfHeight = std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(Dot(corner.direction, m_Forward), 1.0f / std::sqrt(1 + halfHeight * halfHeight * 5), 1e-4f);
}

TEST_F(CameraConversions, AZeroSizePixelRectGivesTheFailedResultAndNoNaN)
{
    m_Camera->SetNormalizedViewportRect(Rectf(0.5f, 0.5f, 0, 0));
    const Vector3f zero(0, 0, 0);
    bool succeeded = true;
    EXPECT_EQ(m_Camera->WorldToScreenPoint(Vector3f(3, -2, 5) + m_Forward * 10.0f, &succeeded), zero);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(m_Camera->WorldToViewportPoint(Vector3f(3, -2, 5) + m_Forward * 10.0f), zero);
    EXPECT_EQ(m_Camera->ScreenToViewportPoint(Vector3f(10, 10, 10)), zero);
    EXPECT_EQ(m_Camera->ScreenToWorldPoint(Vector3f(10, 10, 10), &succeeded), zero);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(m_Camera->ViewportToWorldPoint(Vector3f(0.5f, 0.5f, 10)), zero);
    const Ray ray = m_Camera->ScreenPointToRay(Vector3f(10, 10, 0));
    EXPECT_EQ(ray.origin, Vector3f(3, -2, 5));
    EXPECT_EQ(ray.direction, Vector3f(0, 0, 1));
}

TEST_F(CameraConversions, ViewportToCameraPointAndFarPlaneWidth)
{
    m_Camera->SetFar(100.0f);
    const float n = 0.3f;
    const float f = 100.0f;
    const float halfHeight = std::tan(30.0f * 3.14159265f / 180.0f);
    // The depth maps linearly into clip depth, which the projection's inverse turns into a distance D.
    const float clipDepth = 2.0f * (50.0f - n) / f - 1.0f;
    const float depth = (-2.0f * f * n / (f - n)) / (clipDepth - (f + n) / (f - n));
    const Vector3f corner = m_Camera->ViewportToCameraPoint(1, 1, 50);
    EXPECT_NEAR(corner.x, 2.0f * halfHeight * depth, 1e-3f);
    EXPECT_NEAR(corner.y, halfHeight * depth, 1e-3f);
    EXPECT_EQ(corner.z, 50.0f);
    ExpectNear(m_Camera->ViewportToCameraPoint(0.5f, 0.5f, 50), Vector3f(0, 0, 50), 1e-5f);

    EXPECT_NEAR(m_Camera->FarPlaneWorldWidth(), 4.0f * halfHeight * f, 1e-2f);
}
