#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/BindingsModule.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/CameraScriptService.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/CullingGroup.h"
#include "Runtime/Camera/Culling/CullingGroupScriptService.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Camera.h"
#include "managed/engine/CullingGroup.h"

namespace
{
using ManagedCamera = TessalyEngine::Camera;
using ManagedCullingGroup = TessalyEngine::CullingGroup;

// A camera at the origin looking down +z, on an active game object, with the bindings' unit run.
class CameraScriptCallbacksApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        RegisterBindingsModule();
        CreateCameraList();
        m_GameObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        m_Camera = &static_cast<Camera&>(m_GameObject->GetComponentAtIndex(1));
        m_Managed = static_cast<ManagedCamera*>(GetOrCreateManagedWrapper(m_Camera));
    }
    void TearDown() override
    {
        ManagedCamera::onPreCull = nullptr;
        ManagedCamera::onPreRender = nullptr;
        ManagedCamera::onPostRender = nullptr;
        DestroyObjectChecked(m_GameObject, false);
        DestroyCameraList();
        EngineApiTest::TearDown();
    }

    GameObject* m_GameObject = nullptr;
    Camera* m_Camera = nullptr;
    ManagedCamera* m_Managed = nullptr;
};
} // namespace

TEST_F(CameraScriptCallbacksApi, TheCamerasCallbacksReachTheManagedEvents)
{
    ASSERT_NE(GetCameraScriptService(), nullptr);
    std::vector<std::string> heard;
    auto* log = &heard;
    ManagedCamera* expected = m_Managed;
    auto subscriber = [log, expected](const char* name)
    {
        return TessalyEngine::CameraCallback::Create(
            [log, expected, name](ManagedCamera* camera)
            { log->push_back(std::string(name) + (camera == expected ? "" : " with another camera")); });
    };
    ManagedCamera::onPreCull = subscriber("pre-cull");
    ManagedCamera::onPreRender = subscriber("pre-render");
    ManagedCamera::onPostRender = subscriber("post-render");

    CameraCullingOutput output;
    m_Camera->Cull(output, 0);
    EXPECT_TRUE(output.isCulled);
    GetCameraScriptService()->FireOnPreRender(*m_Camera);
    GetCameraScriptService()->FireOnPostRender(*m_Camera);
    EXPECT_EQ(heard, (std::vector<std::string>{"pre-cull", "pre-render", "post-render"}));
}

// A subscriber that raises is logged; the cull goes on.
TEST_F(CameraScriptCallbacksApi, AnExceptionInAManagedCallbackIsLogged)
{
    ExpectLoggedLine("InvalidOperationException: no cull now");
    ManagedCamera::onPreCull = TessalyEngine::CameraCallback::Create(
        [](ManagedCamera*)
        { pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("no cull now"))); });
    LogCapture log;
    CameraCullingOutput output;
    m_Camera->Cull(output, 0);
    EXPECT_TRUE(output.isCulled);
    EXPECT_EQ(log.Count("InvalidOperationException: no cull now"), 1);
}

// The group's script object is reached through its collector handle, whose full width the camera keeps.
TEST_F(CameraScriptCallbacksApi, ACullingGroupsChangesReachItsScriptObject)
{
    ASSERT_NE(GetCullingGroupScriptService(), nullptr);
    ManagedCullingGroup* managed = pravix::New<ManagedCullingGroup>();
    const ManagedGCHandle handle = ManagedGCHandleNew(managed);
    auto* group = new CullingGroup(handle, kInvalidManagedGCHandle);
    managed->nativePtr = reinterpret_cast<intptr_t>(group);
    const BoundingSphere spheres[] = {{Vector3f(0.0f, 0.0f, 10.0f), 1.0f}, {Vector3f(0.0f, 0.0f, -10.0f), 1.0f}};
    group->SetSpheres(spheres, 2);
    group->SetTargetCamera(m_Camera->GetInstanceID());
    std::vector<std::pair<int32_t, int32_t>> seen;
    auto* sink = &seen;
    managed->onStateChanged = ManagedCullingGroup::StateChanged::Create(
        [sink](TessalyEngine::CullingGroupEvent e) { sink->emplace_back(e.index, e.currentState); });

    LogCapture log;
    {
        CameraCullingOutput output;
        m_Camera->Cull(output, 0);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{0, 0x80}}));
    managed->Dispose();
    EXPECT_EQ(ManagedGCHandleTarget(handle), nullptr) << "freed with the group";
    EXPECT_TRUE(log.Entries().empty());
}
