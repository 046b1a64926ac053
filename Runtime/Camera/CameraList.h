#pragma once
#include <cstdint>
#include <list>
#include <map>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GameCode/RenderObjectCallbacks.h"

class Camera;
class CameraCullingOutput;
class RenderTexture;
struct Projector;
struct RenderSurfaceBase;

// The registry of the cameras that take part in rendering: every enabled camera sits in the on-screen
// list or, when it had a target texture as it joined, in the off-screen one, each ordered by depth with
// equal depths in joining order. Nodes hold instance ids, never pointers, so a camera destroyed meanwhile
// only stops resolving. While a walk over the lists runs, additions and removals are queued and applied
// when it ends. Main thread only.
class CameraList
{
public:
    CameraList();
    // Unlinks the render-object callbacks that are still listed.
    ~CameraList();
    CameraList(const CameraList&) = delete;
    CameraList& operator=(const CameraList&) = delete;

    // Brackets a walk over the camera lists: changes requested during it wait for its end.
    class WalkScope
    {
    public:
        explicit WalkScope(CameraList& list);
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        CameraList& m_List;
    };

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    // Removals first, then additions, each in arrival order.
    void ApplyPendingChanges();
    bool IsRendering() const { return isRendering; }

    // Null when none, or when the camera no longer exists.
    Camera* CurrentCamera() const;
    void SetCurrentCamera(Camera* camera);

    // The on-screen cameras in list order, then the off-screen ones; null for a camera that no longer
    // exists. The count includes those.
    void GetAllCameras(dynamic_array<Camera*>& cameras) const;
    int32_t GetCameraCount() const;
    // In the on-screen or the off-screen list; a camera waiting to join after a walk is not yet.
    bool IsListed(const Camera& camera) const;

    // A render texture gave up one of its surfaces: every listed camera, off-screen ones first, drops the
    // target buffers that use it.
    void OnRenderBuffersReleased(RenderSurfaceBase* surface, RenderTexture* owner);
    // A render texture is going away: the off-screen cameras that target it go back to the screen.
    void OnRenderTextureDestroyed(RenderTexture& texture);
    // The screen changed size: on-screen cameras whose aspect follows their pixel rectangle recompute it.
    void RefreshImplicitAspects();

    // The frame's walks: every off-screen camera, then the on-screen cameras of one display (only display
    // 0 is active). Each camera is culled and rendered with the global shader properties; a camera that
    // does not resolve is skipped, and changes requested meanwhile take effect when the walk ends.
    void RenderOffscreenCameras();
    void RenderOnscreenCameras(int32_t displayIndex);
    // The frame-begin motion-vector bookkeeping.
    bool AnyCameraWantsMotionVectors() const;
    void StorePreviousMatrices();
    // Batch mode renders nothing: the renderers' bounds are brought up to date and every camera drops the
    // renderers made for it this frame.
    void ReleaseIntermediateRenderers();

    // Behaviours whose script implements "OnRenderObject", called in joining order at the end of each
    // camera render. A pass is safe against callbacks that join or leave: one that leaves before its
    // turn is not called, one that joins waits for the next pass.
    void AddRenderObjectCallback(RenderObjectCallbackNode& node);
    void InvokeRenderObjectCallbacks();

    // The projectors that add a node to each camera's queue, walked in key order. The list owns none;
    // whoever registers one removes it before it goes.
    std::map<int32_t, Projector*>& Projectors() { return projectors; }

private:
    using CameraIDList = std::list<int32_t>;

    static Camera* ResolveCamera(int32_t id);
    void AddCameraNow(Camera& camera);
    // Culls and renders one listed camera; the culling result goes however the render ends.
    void RenderCamera(int32_t id);
    // One more kept culling output, for a render one level deeper; false when memory runs out.
    bool AddCullingOutput();
    void RemoveCameraID(int32_t id);
    static void AppendResolved(const CameraIDList& ids, dynamic_array<Camera*>& cameras);
    // Visits the cameras of a list as it was on entry: a visit may move its camera to the other list.
    template <class Visit> static void ForEachResolved(const CameraIDList& ids, Visit visit);

    int32_t currentCamera = 0;
    CameraIDList onscreenCameras;
    CameraIDList offscreenCameras;
    CameraIDList pendingAdd;
    CameraIDList pendingRemove;
    bool isRendering = false;
    // The culling outputs of the camera renders in progress, one a nesting level (a camera rendered from
    // inside another's render gets the next), kept so that every frame's culls refill the same lists.
    dynamic_array<CameraCullingOutput*> cullingOutputs{kMemCulling};
    size_t renderDepth = 0;
    ListLink renderObjectCallbacks;
    std::map<int32_t, Projector*> projectors;
};

template <class Visit> void CameraList::ForEachResolved(const CameraIDList& ids, Visit visit)
{
    dynamic_array<int32_t> snapshot(kMemTempAlloc);
    for (int32_t id : ids)
        snapshot.push_back(id);
    for (int32_t id : snapshot)
        if (Camera* camera = ResolveCamera(id))
            visit(*camera);
}

// The list the graphics settings' class hooks create at start-up and destroy at clean-up; null outside
// them.
CameraList* CameraListInstance();
void CreateCameraList();
void DestroyCameraList();
