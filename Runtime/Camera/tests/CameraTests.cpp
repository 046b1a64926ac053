#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RectToPixelRect.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/QualitySettings.h"

namespace
{
void ExpectMatrixNear(const Matrix4x4f& actual, const Matrix4x4f& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "element " << i;
}
} // namespace

TEST_F(CameraTest, ConsistencyClampsThePerspectiveNearPlaneAndValidityRejectsDegenerateViews)
{
    struct Case
    {
        const char* name;
        bool orthographic;
        float nearPlane;
        float farPlane;
        Rectf viewport;
        bool validBefore;
        float nearAfter;
        float farAfter;
    };
    const Rectf full(0, 0, 1, 1);
    const Case cases[] = {
        {"perspective near 0.001", false, 0.001f, 100, full, true, 0.01f, 100},
        {"orthographic near 0", true, 0.0f, 100, full, true, 0.0f, 100},
        {"orthographic near -1", true, -1.0f, 100, full, true, -1.0f, 100},
        {"near = far", false, 5.0f, 5.0f, full, false, 5.0f, 5.01f},
        {"perspective near 0", false, 0.0f, 100, full, false, 0.01f, 100},
        {"flat viewport", false, 0.3f, 100, Rectf(0, 0, 1, 0.000005f), false, 0.3f, 100},
        {"viewport off the right", false, 0.3f, 100, Rectf(1, 0, 1, 1), false, 0.3f, 100},
        {"viewport below", false, 0.3f, 100, Rectf(0, -1, 1, 1), false, 0.3f, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Camera->SetOrthographic(c.orthographic);
        m_Camera->SetNear(c.nearPlane);
        m_Camera->SetFar(c.farPlane);
        m_Camera->SetNormalizedViewportRect(c.viewport);
        // Setters store what they are given.
        EXPECT_EQ(m_Camera->GetNear(), c.nearPlane);
        EXPECT_EQ(m_Camera->IsValidToRender(), c.validBefore);
        m_Camera->CheckConsistency();
        EXPECT_FLOAT_EQ(m_Camera->GetNear(), c.nearAfter);
        EXPECT_FLOAT_EQ(m_Camera->GetFar(), c.farAfter);
    }
    m_Camera->m_RenderingPath = 7;
    m_Camera->CheckConsistency();
    EXPECT_EQ(m_Camera->m_RenderingPath, kRenderPathDeferredShading);
    m_Camera->m_RenderingPath = -4;
    m_Camera->CheckConsistency();
    EXPECT_EQ(m_Camera->m_RenderingPath, kRenderPathUseGraphicsSettings);
}

TEST_F(CameraTest, TheRenderingPathFallsBackToForwardWhereDeferredCannotRun)
{
    GraphicsSettings* settings = static_cast<GraphicsSettings*>(
        Object::Produce(GraphicsSettings::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    settings->m_TierSettings_Tier3.renderingPath = kRenderPathVertexLit;
    SetGameManagerByIndex(kGraphicsSettingsManager, settings);
    GraphicsCaps& caps = *GraphicsCapsInstance();

    Matrix4x4f oblique;
    oblique.MakePerspective(60, 2, 0.3f, 1000);
    oblique.Get(2, 0) = 0.25f;

    struct Case
    {
        const char* name;
        int32_t stored;
        bool deferredLighting;
        bool deferredShading;
        bool orthographic;
        bool obliqueProjection;
        RenderingPath expected;
    };
    const Case cases[] = {
        {"from the tier", -1, true, true, false, false, kRenderPathVertexLit},
        {"forward", 1, false, false, false, false, kRenderPathForward},
        {"deferred shading", 3, false, true, false, false, kRenderPathDeferredShading},
        {"deferred shading unsupported", 3, true, false, false, false, kRenderPathForward},
        {"deferred lighting", 2, true, false, false, false, kRenderPathDeferredLighting},
        {"deferred lighting unsupported", 2, false, true, false, false, kRenderPathForward},
        {"orthographic", 3, true, true, true, false, kRenderPathForward},
        {"oblique projection", 2, true, true, false, true, kRenderPathForward},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Camera->m_RenderingPath = c.stored;
        caps.hasDeferredLighting = c.deferredLighting;
        caps.hasDeferredShading = c.deferredShading;
        m_Camera->SetOrthographic(c.orthographic);
        if (c.obliqueProjection)
            m_Camera->SetProjectionMatrix(oblique);
        else
            m_Camera->ResetProjectionMatrix();
        EXPECT_EQ(m_Camera->GetRenderingPath(), c.expected);
    }
    // The skybox keeps the field-of-view projection under an oblique one.
    m_Camera->SetOrthographic(false);
    m_Camera->SetProjectionMatrix(oblique);
    Matrix4x4f plain;
    plain.MakePerspective(60, 2, 0.3f, 1000);
    ExpectMatrixNear(m_Camera->GetSkyboxProjectionMatrix(0.3f), plain);

    SetGameManagerByIndex(kGraphicsSettingsManager, nullptr);
    Object::DestroyAndFree(settings);
    caps = GraphicsCaps();
}

TEST_F(CameraTest, ThePixelRectIsTheViewportOnTheTargetClippedToIt)
{
    m_Camera->SetNormalizedViewportRect(Rectf(0.5f, 0.25f, 0.25f, 0.5f));
    EXPECT_EQ(m_Camera->ComputePixelRect(), Rectf(100, 25, 50, 50));
    EXPECT_FLOAT_EQ(m_Camera->GetAspect(), 1.0f);
    m_Camera->SetNormalizedViewportRect(Rectf(-0.25f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(m_Camera->ComputePixelRect(), Rectf(0, 50, 50, 50));
    m_Camera->SetNormalizedViewportRect(Rectf(1.5f, 0, 0.5f, 1));
    EXPECT_EQ(m_Camera->ComputePixelRect().width, 0.0f);
    EXPECT_FLOAT_EQ(m_Camera->GetAspect(), 0.0f);

    // An explicit aspect stays through viewport changes.
    m_Camera->SetAspect(3.0f);
    m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(m_Camera->GetAspect(), 3.0f);
    m_Camera->ResetAspect();
    EXPECT_FLOAT_EQ(m_Camera->GetAspect(), 2.0f);

    const RectInt r = RectToPixelRect(Rectf(10.5f, 0.4f, 99.4f, 50.2f));
    EXPECT_EQ(r.x, 11);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 99);
    EXPECT_EQ(r.height, 51);

    // (12.5, 12.5, 50, 37.5) on the screen: the corner rounds up, the far edges to 63 and 50.
    m_Camera->SetNormalizedViewportRect(Rectf(0.0625f, 0.125f, 0.25f, 0.375f));
    const RectInt rounded = m_Camera->GetPixelRectRounded();
    EXPECT_EQ(rounded.x, 13);
    EXPECT_EQ(rounded.y, 13);
    EXPECT_EQ(rounded.width, 50);
    EXPECT_EQ(rounded.height, 37);
}

TEST_F(CameraTest, ShadowsReachTheQualityLevelsDistanceButNeverPastTheFarPlane)
{
    m_Camera->SetFar(100.0f);
    Camera::ShadowDistances d = m_Camera->GetShadowDistance();
    EXPECT_EQ(d.shadowDistance, 100.0f);
    EXPECT_EQ(d.farPlane, 100.0f);

    QualitySettings* quality = static_cast<QualitySettings*>(
        Object::Produce(QualitySettings::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    quality->ResetToDefaults();
    SetGameManagerByIndex(kQualitySettingsManager, quality);
    // The current level, "Fantastic", casts shadows to 150.
    d = m_Camera->GetShadowDistance();
    EXPECT_EQ(d.shadowDistance, 100.0f);
    quality->SetShadowDistance(40.0f);
    d = m_Camera->GetShadowDistance();
    EXPECT_EQ(d.shadowDistance, 40.0f);
    EXPECT_EQ(d.farPlane, 100.0f);

    SetGameManagerByIndex(kQualitySettingsManager, nullptr);
    Object::DestroyAndFree(quality);
}

TEST_F(CameraTest, MatricesAreRecomputedOnlyWhenTheirInputsChanged)
{
    m_Transform->SetPosition(Vector3f(0, 0, -10));
    const Matrix4x4f& view = m_Camera->GetWorldToCameraMatrix();
    EXPECT_FLOAT_EQ(view.Get(2, 3), -10.0f);
    m_Camera->GetWorldToClipMatrix();
    EXPECT_EQ(m_Camera->GetDirtyBits() & (Camera::kWorldToCameraDirty | Camera::kWorldToClipDirty), 0u);
    EXPECT_EQ(m_Camera->GetDirtyBits() & Camera::kProjectionDirty, 0u);

    // Changing a clip value dirties the projection and what derives from it, not the view.
    m_Camera->SetFar(50.0f);
    EXPECT_EQ(m_Camera->GetDirtyBits(),
              uint32_t(Camera::kProjectionDirty | Camera::kWorldToClipDirty | Camera::kSkyboxProjectionDirty));
    Matrix4x4f expected;
    expected.MakePerspective(60, 2, 0.3f, 50);
    ExpectMatrixNear(m_Camera->GetProjectionMatrix(), expected);

    // Moving the transform dirties the view.
    m_Transform->SetPosition(Vector3f(0, 0, 4));
    EXPECT_NE(m_Camera->GetDirtyBits() & Camera::kWorldToCameraDirty, 0u);
    EXPECT_FLOAT_EQ(m_Camera->GetWorldToCameraMatrix().Get(2, 3), 4.0f);

    // A matrix set by script is kept until it is reset.
    m_Camera->SetWorldToCameraMatrix(Matrix4x4f::identity);
    m_Transform->SetPosition(Vector3f(3, 0, 0));
    ExpectMatrixNear(m_Camera->GetWorldToCameraMatrix(), Matrix4x4f::identity);
    m_Camera->SetProjectionMatrix(Matrix4x4f::identity);
    m_Camera->SetNear(1.0f);
    ExpectMatrixNear(m_Camera->GetProjectionMatrix(), Matrix4x4f::identity);
    ExpectMatrixNear(m_Camera->GetWorldToClipMatrix(), Matrix4x4f::identity);
    m_Camera->ResetProjectionMatrix();
    expected.MakePerspective(60, 2, 1.0f, 50);
    ExpectMatrixNear(m_Camera->GetProjectionMatrix(), expected);

    const Camera::SavedMatrices saved = m_Camera->SaveMatrices();
    m_Camera->SetProjectionMatrix(Matrix4x4f::identity);
    m_Camera->RestoreMatrices(saved);
    ExpectMatrixNear(m_Camera->GetProjectionMatrix(), expected);
    EXPECT_EQ(m_Camera->GetImplicitBits() & Camera::kImplicitWorldToCamera, 0u);
}

// The inverse is kept between projections: every write of the view, by a move, by script or by a restore, must
// reach it.
TEST_F(CameraTest, TheCameraToWorldMatrixFollowsEveryWriteOfTheView)
{
    const auto position = [this]
    {
        const Matrix4x4f cameraToWorld = m_Camera->GetCameraToWorldMatrix();
        return Vector3f(cameraToWorld.Get(0, 3), cameraToWorld.Get(1, 3), cameraToWorld.Get(2, 3));
    };
    m_Transform->SetPosition(Vector3f(1, 2, 3));
    ExpectNear(position(), Vector3f(1, 2, 3), 1e-5f);
    m_Transform->SetPosition(Vector3f(-4, 0, 7));
    ExpectNear(position(), Vector3f(-4, 0, 7), 1e-5f);

    Matrix4x4f view;
    view.MakeTranslation(Vector3f(0, -5, 0));
    m_Camera->SetWorldToCameraMatrix(view);
    ExpectNear(position(), Vector3f(0, 5, 0), 1e-5f);
    const Camera::SavedMatrices saved = m_Camera->SaveMatrices();
    view.MakeTranslation(Vector3f(0, 0, 9));
    m_Camera->SetWorldToCameraMatrix(view);
    ExpectNear(position(), Vector3f(0, 0, -9), 1e-5f);
    m_Camera->RestoreMatrices(saved);
    ExpectNear(position(), Vector3f(0, 5, 0), 1e-5f);
}

TEST_F(CameraTest, TheSkyboxProjectionMovesOnlyItsNearPlane)
{
    m_Camera->SetFar(100.0f);
    Matrix4x4f expected;
    expected.MakePerspective(60, 2, 0.003f, 100);
    ExpectMatrixNear(m_Camera->GetSkyboxProjectionMatrix(0.003f), expected);
    m_Camera->SetOrthographic(true);
    expected.MakeOrthographic(-10, 10, -5, 5, 0.5f, 100);
    ExpectMatrixNear(m_Camera->GetSkyboxProjectionMatrix(0.5f), expected);
}
