#include "Runtime/UI/CanvasManager.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"

namespace UI
{
namespace canvasmanagerdetail
{
CanvasManager* s_Manager = nullptr;

// The canvas that batches the game object's renderer: the nearest batch owner at or above it, or null.
Canvas* FindBatchOwner(GameObject* gameObject)
{
    if (gameObject == nullptr)
        return nullptr;
    auto* transform = static_cast<Transform*>(gameObject->GetComponentOfType(*Transform::GetStaticTypeRecord()));
    for (; transform != nullptr; transform = transform->GetParent())
    {
        if (auto* canvas =
                static_cast<Canvas*>(transform->GetGameObject().GetComponentOfType(*Canvas::GetStaticTypeRecord())))
            return &canvas->GetBatchOwner();
    }
    return nullptr;
}
} // namespace canvasmanagerdetail

CanvasManager* GetCanvasManager()
{
    return canvasmanagerdetail::s_Manager;
}

void CreateCanvasManager()
{
    if (canvasmanagerdetail::s_Manager == nullptr)
        canvasmanagerdetail::s_Manager = new CanvasManager();
}

void DestroyCanvasManager()
{
    delete canvasmanagerdetail::s_Manager;
    canvasmanagerdetail::s_Manager = nullptr;
}

void CanvasManager::AddCanvas(Canvas& canvas)
{
    if (std::find(m_Canvases.begin(), m_Canvases.end(), &canvas) != m_Canvases.end())
        return;
    m_Canvases.push_back(&canvas);
    SortCanvases();
}

void CanvasManager::RemoveCanvas(Canvas& canvas)
{
    auto found = std::find(m_Canvases.begin(), m_Canvases.end(), &canvas);
    if (found == m_Canvases.end())
        return;
    // Kept in order: the rest moves up one place.
    std::copy(found + 1, m_Canvases.end(), found);
    m_Canvases.resize(m_Canvases.size() - 1);
}

int32_t CanvasManager::GetRenderOrder(const Canvas* canvas) const
{
    auto found = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    return static_cast<int32_t>(found - m_Canvases.begin());
}

void CanvasManager::SortCanvases()
{
    std::stable_sort(m_Canvases.begin(), m_Canvases.end(),
                     [](Canvas* a, Canvas* b)
                     {
                         const int32_t layerA = a->GetSortingLayerValue(), layerB = b->GetSortingLayerValue();
                         if (layerA != layerB)
                             return layerA < layerB;
                         return a->GetSortingOrder() < b->GetSortingOrder();
                     });
}

void CanvasManager::SetRendererDirty(CanvasRenderer& renderer)
{
    if (Canvas* owner = canvasmanagerdetail::FindBatchOwner(renderer.GetGameObjectPtr()))
        owner->SetDirty();
}

void CanvasManager::RemoveRenderer(CanvasRenderer& renderer)
{
    // A renderer goes while its hierarchy is being destroyed, when the transforms above it may be gone
    // already: no walk up to its root, every canvas rebuilds instead.
    for (Canvas* canvas : m_Canvases)
        canvas->SetDirty();
    renderer.SyncedIntoBatch(-1);
}

void CanvasManager::WillRenderCanvasesStep()
{
    // Looked up once per set-up of the managed runtime: finding it by name every frame allocates.
    if (const ManagedMethodHandle method = GetEngineManagedTypeTable().canvasSendWillRenderCanvases)
    {
        ManagedInvocation invocation(method);
        ManagedObjectPtr exception = nullptr;
        invocation.Invoke(&exception);
    }
    UpdateCanvases();
}

void CanvasManager::UpdateCanvases()
{
    for (Canvas* canvas : m_Canvases)
    {
        if (canvas->IsBatchOwner())
            canvas->UpdateBatches();
    }
}

void CanvasManager::DrawOverlayCanvases(int displayIndex)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr)
        return;
    bool drew = false;
    for (Canvas* canvas : m_Canvases)
    {
        if (!canvas->IsBatchOwner() || canvas->GetRenderMode() != kScreenSpaceOverlay ||
            canvas->GetTargetDisplay() != displayIndex)
            continue;
        if (!drew)
        {
            // The display's surface is the active target while its per-display hook runs.
            Matrix4x4f projection;
            projection.MakeOrthographic(0.0f, float(device->GetActiveTargetWidth()), 0.0f,
                                        float(device->GetActiveTargetHeight()), -1.0f, 1.0f);
            device->RecordWorldMatrix(Matrix4x4f::identity);
            device->RecordViewMatrix(Matrix4x4f::identity);
            device->RecordProjectionMatrix(projection);
            drew = true;
        }
        canvas->UpdateBatches();
        canvas->DrawBatches(*device);
    }
}

void CanvasManager::PrepareCameraCanvases(bool offscreen)
{
    CameraList* cameras = CameraListInstance();
    if (cameras == nullptr)
        return;
    // Kept by the thread: the canvases are prepared twice a frame.
    ThreadScratchLease<dynamic_array<Camera*>> all;
    cameras->GetAllCameras(*all);
    for (Camera* camera : *all)
    {
        if (camera == nullptr || (camera->GetTargetTexture() != nullptr) != offscreen)
            continue;
        for (Canvas* canvas : m_Canvases)
        {
            if (!canvas->IsBatchOwner())
                continue;
            const CanvasRenderMode mode = canvas->GetRenderMode();
            if (mode == kWorldSpace || (mode == kScreenSpaceCamera && canvas->GetRootCamera() == camera))
            {
                canvas->UpdateBatches();
                canvas->AddBatchRenderers(camera->GetIntermediateRenderers());
            }
        }
    }
}
} // namespace UI
