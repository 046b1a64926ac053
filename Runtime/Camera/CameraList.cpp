#include "Runtime/Camera/CameraList.h"

#include <algorithm>
#include <new>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"

namespace cameralistdetail
{
CameraList* s_List = nullptr;

Camera* Resolve(int32_t id)
{
    return PPtr<Camera>(id).Dereference();
}
} // namespace cameralistdetail

Camera* CameraList::ResolveCamera(int32_t id)
{
    return cameralistdetail::Resolve(id);
}

CameraList::CameraList()
{
    renderObjectCallbacks.InitAsSentinel();
}

CameraList::~CameraList()
{
    while (!renderObjectCallbacks.IsEmptyList())
        renderObjectCallbacks.next->Unlink();
    for (CameraCullingOutput* output : cullingOutputs)
    {
        output->~CameraCullingOutput();
        TESSALY_FREE(kMemCulling, output);
    }
}

bool CameraList::AddCullingOutput()
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemCulling, sizeof(CameraCullingOutput), alignof(CameraCullingOutput));
    if (memory == nullptr)
        return false;
    auto* output = new (memory) CameraCullingOutput();
    if (cullingOutputs.push_back(output))
        return true;
    output->~CameraCullingOutput();
    TESSALY_FREE(kMemCulling, output);
    return false;
}

CameraList::WalkScope::WalkScope(CameraList& list) : m_List(list)
{
    m_List.isRendering = true;
}

CameraList::WalkScope::~WalkScope()
{
    m_List.isRendering = false;
    m_List.ApplyPendingChanges();
}

void CameraList::AddCamera(Camera* camera)
{
    if (camera == nullptr)
        return;
    const int32_t id = camera->GetInstanceID();
    if (isRendering)
    {
        pendingRemove.remove(id);
        pendingAdd.push_back(id);
        return;
    }
    AddCameraNow(*camera);
}

void CameraList::AddCameraNow(Camera& camera)
{
    const int32_t id = camera.GetInstanceID();
    for (CameraIDList* ids : {&pendingAdd, &pendingRemove, &onscreenCameras, &offscreenCameras})
        ids->remove(id);
    CameraIDList& ids = camera.m_TargetTexture.Dereference() != nullptr ? offscreenCameras : onscreenCameras;
    for (auto node = ids.begin(); node != ids.end(); ++node)
    {
        const Camera* other = cameralistdetail::Resolve(*node);
        if (other != nullptr && other->m_Depth > camera.m_Depth)
        {
            ids.insert(node, id);
            return;
        }
    }
    ids.push_back(id);
}

void CameraList::RemoveCamera(Camera* camera)
{
    if (camera != nullptr)
        RemoveCameraID(camera->GetInstanceID());
}

void CameraList::RemoveCameraID(int32_t id)
{
    pendingAdd.remove(id);
    pendingRemove.remove(id);
    if (isRendering)
        pendingRemove.push_back(id);
    else
    {
        onscreenCameras.remove(id);
        offscreenCameras.remove(id);
    }
    if (id != currentCamera || CurrentCamera() == nullptr)
        return;
    // During a walk the removed camera's own node is still listed; it is not a successor.
    currentCamera = 0;
    for (int32_t other : onscreenCameras)
    {
        if (other != id)
        {
            currentCamera = other;
            break;
        }
    }
}

void CameraList::ApplyPendingChanges()
{
    CameraIDList removals;
    CameraIDList additions;
    removals.swap(pendingRemove);
    additions.swap(pendingAdd);
    // By id: a camera destroyed during the walk no longer resolves, and its node must still go.
    for (int32_t id : removals)
        RemoveCameraID(id);
    for (int32_t id : additions)
        AddCamera(cameralistdetail::Resolve(id));
}

Camera* CameraList::CurrentCamera() const
{
    return cameralistdetail::Resolve(currentCamera);
}

void CameraList::SetCurrentCamera(Camera* camera)
{
    currentCamera = camera != nullptr ? camera->GetInstanceID() : 0;
}

void CameraList::AppendResolved(const CameraIDList& ids, dynamic_array<Camera*>& cameras)
{
    for (int32_t id : ids)
        cameras.push_back(cameralistdetail::Resolve(id));
}

void CameraList::GetAllCameras(dynamic_array<Camera*>& cameras) const
{
    cameras.clear();
    AppendResolved(onscreenCameras, cameras);
    AppendResolved(offscreenCameras, cameras);
}

int32_t CameraList::GetCameraCount() const
{
    return static_cast<int32_t>(onscreenCameras.size() + offscreenCameras.size());
}

bool CameraList::IsListed(const Camera& camera) const
{
    const int32_t id = camera.GetInstanceID();
    return std::find(onscreenCameras.begin(), onscreenCameras.end(), id) != onscreenCameras.end() ||
           std::find(offscreenCameras.begin(), offscreenCameras.end(), id) != offscreenCameras.end();
}

void CameraList::OnRenderBuffersReleased(RenderSurfaceBase* surface, RenderTexture* owner)
{
    const auto check = [surface, owner](Camera& camera) { camera.OnRenderBuffersReleased(surface, owner); };
    ForEachResolved(offscreenCameras, check);
    ForEachResolved(onscreenCameras, check);
}

void CameraList::OnRenderTextureDestroyed(RenderTexture& texture)
{
    ForEachResolved(offscreenCameras, [&texture](Camera& camera) { camera.OnTargetTextureDestroyed(texture); });
}

void CameraList::RefreshImplicitAspects()
{
    ForEachResolved(onscreenCameras,
                    [](Camera& camera)
                    {
                        if ((camera.GetImplicitBits() & Camera::kImplicitAspect) != 0)
                            camera.ResetAspect();
                    });
}

void CameraList::AddRenderObjectCallback(RenderObjectCallbackNode& node)
{
    node.Unlink();
    node.InsertBefore(renderObjectCallbacks);
}

void CameraList::InvokeRenderObjectCallbacks()
{
    // Each entry goes back to the list before its call, so whatever the call links or unlinks, the walk
    // only ever takes the next entry still waiting.
    ListLink waiting;
    waiting.InitAsSentinel();
    SpliceListToTail(renderObjectCallbacks, waiting);
    while (!waiting.IsEmptyList())
    {
        auto& node = static_cast<RenderObjectCallbackNode&>(*waiting.next);
        node.Unlink();
        node.InsertBefore(renderObjectCallbacks);
        node.callback(node);
    }
}

CameraList* CameraListInstance()
{
    return cameralistdetail::s_List;
}

void CreateCameraList()
{
    if (cameralistdetail::s_List == nullptr)
        cameralistdetail::s_List = new CameraList();
}

void DestroyCameraList()
{
    delete cameralistdetail::s_List;
    cameralistdetail::s_List = nullptr;
}
