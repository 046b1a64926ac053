#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/InternalCalls.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/game/input/tests/HelmTestWorld.h"
#include "managed/game/input/ui/HelmUtility.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

struct Line
{
    Vector3 from, to;
};
std::vector<Line> s_Lines;
std::vector<TessalyEngine::Color> s_Colors;

// The player draws no gizmos; these stand in for the engine's drawing so the outlines can be read back.
void RecordLine(Vector3* from, Vector3* to)
{
    s_Lines.push_back({*from, *to});
}

// A colour set after the lines would empty them, so a full outline shows the colour came first.
void RecordColor(TessalyEngine::Color* color)
{
    s_Colors.push_back(*color);
    s_Lines.clear();
}

class HelmGizmoTest : public HelmInputTest
{
protected:
    HelmGizmoTest()
    {
        pravix::RegisterInternalCall("TessalyEngine.Gizmos::INTERNAL_CALL_DrawLine",
                                     reinterpret_cast<const void*>(&RecordLine));
        pravix::RegisterInternalCall("TessalyEngine.Gizmos::INTERNAL_set_color",
                                     reinterpret_cast<const void*>(&RecordColor));
        s_Lines.clear();
        s_Colors.clear();
    }
};

void ExpectPoint(const Vector3& point, float x, float y)
{
    EXPECT_NEAR(point.x, x, 1e-4f);
    EXPECT_NEAR(point.y, y, 1e-4f);
    EXPECT_EQ(point.z, 0.0f);
}

TEST_F(HelmGizmoTest, ACircleIsAClosedOutlineFromItsTop)
{
    HelmUtility::GizmoCircle(Vector2(1.0f, 2.0f), 2.0f, TessalyEngine::Color(1.0f, 0.0f, 0.0f));
    ASSERT_EQ(s_Colors.size(), 1u);
    EXPECT_EQ(s_Colors[0].r, 1.0f);
    ASSERT_EQ(s_Lines.size(), 24u);
    ExpectPoint(s_Lines.front().from, 1.0f, 4.0f);
    ExpectPoint(s_Lines.front().to, 1.0f + 2.0f * 0.2588f, 2.0f + 2.0f * 0.9659f);
    ExpectPoint(s_Lines[6].from, 3.0f, 2.0f);
    ExpectPoint(s_Lines.back().to, 1.0f, 4.0f);
    for (size_t i = 1; i < s_Lines.size(); i++)
        ExpectPoint(s_Lines[i].from, s_Lines[i - 1].to.x, s_Lines[i - 1].to.y);
}

TEST_F(HelmGizmoTest, AnOvalIsInscribedInItsSize)
{
    HelmUtility::GizmoOval(Vector2(0.0f, 0.0f), Vector2(4.0f, 2.0f));
    ASSERT_EQ(s_Lines.size(), 24u);
    ExpectPoint(s_Lines[0].from, 0.0f, 1.0f);
    ExpectPoint(s_Lines[6].from, 2.0f, 0.0f);
    ExpectPoint(s_Lines[18].from, -2.0f, 0.0f);
}

TEST_F(HelmGizmoTest, ARectangleRunsRoundFromItsLowerLeftCorner)
{
    HelmUtility::GizmoRect(Vector2(1.0f, 1.0f), Vector2(2.0f, 4.0f));
    ASSERT_EQ(s_Lines.size(), 4u);
    const float corners[][2] = {{0, -1}, {2, -1}, {2, 3}, {0, 3}};
    for (size_t i = 0; i < 4; i++)
    {
        ExpectPoint(s_Lines[i].from, corners[i][0], corners[i][1]);
        ExpectPoint(s_Lines[i].to, corners[(i + 1) % 4][0], corners[(i + 1) % 4][1]);
    }
}
// Cameras are current only while they render, which these tests never do; this stands in for the engine's
// answer. The wrapper resolves once per run, so the stand-in stays registered and answers null between tests.
TessalyEngine::Camera* s_CurrentCamera = nullptr;
pravix::Object* CurrentCamera()
{
    return s_CurrentCamera;
}

class HelmVisibilityTest : public HelmInputTest
{
protected:
    HelmVisibilityTest()
    {
        pravix::RegisterInternalCall("TessalyEngine.Camera::get_current",
                                     reinterpret_cast<const void*>(&CurrentCamera));
        probe = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("probe"));
        viewer = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("viewer"));
        camera = viewer->AddComponent<TessalyEngine::Camera>();
    }
    ~HelmVisibilityTest() override
    {
        s_CurrentCamera = nullptr;
        TessalyEngine::Object::DestroyImmediate(probe.Get());
        TessalyEngine::Object::DestroyImmediate(viewer.Get());
    }

    pravix::Ref<TessalyEngine::GameObject> probe;
    pravix::Ref<TessalyEngine::GameObject> viewer;
    pravix::Ref<TessalyEngine::Camera> camera;
};

TEST_F(HelmVisibilityTest, TheCurrentCamerasMaskDecidesByTheLayersBit)
{
    ASSERT_NE(camera.Get(), nullptr);
    s_CurrentCamera = camera.Get();
    const struct
    {
        int32_t mask, layer;
        bool hidden;
    } cases[] = {{-1, 0, false},
                 {0, 0, true},
                 {1 << 8, 8, false},
                 {1 << 8, 9, true},
                 {static_cast<int32_t>(0x80000000u), 31, false},
                 {~(1 << 31), 31, true}};
    for (const auto& c : cases)
    {
        camera->SetCullingMask(c.mask);
        probe->SetLayer(c.layer);
        EXPECT_EQ(HelmUtility::IsNotVisibleToCurrentCamera(probe.Get()), c.hidden) << c.mask << " " << c.layer;
    }
}

TEST_F(HelmVisibilityTest, NothingIsVisibleWhenNoCameraRenders)
{
    camera->SetCullingMask(-1);
    EXPECT_TRUE(HelmUtility::IsNotVisibleToCurrentCamera(probe.Get()));
    s_CurrentCamera = camera.Get();
    TessalyEngine::Object::DestroyImmediate(viewer.Get());
    EXPECT_TRUE(HelmUtility::IsNotVisibleToCurrentCamera(probe.Get()));
}
} // namespace
} // namespace Game
