#include "managed/engine/SendMouseEvents.h"
#include "managed/engine/EngineClass.h"

#include <cmath>
#include <limits>

#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Input.h"
#include "managed/engine/Mathf.h"

ENGINE_CLASS(SendMouseEvents, pravix::Object)
{
    using TessalyEngine::SendMouseEvents;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
    c.StaticConstructor(&SendMouseEvents::Initialize);
}
ENGINE_VALUE_TYPE_NAMED(TessalyEngine::SendMouseEvents::MouseHitInfo, "TessalyEngine", "MouseHitInfo")
{
    c.DeclaringClass<TessalyEngine::SendMouseEvents>();
}

namespace TessalyEngine
{
namespace sendmouseeventsdetail
{
constexpr int32_t kLeftButton = 0;
constexpr int32_t kHitKinds = 3;
constexpr int32_t kPhysicsHit = 1;
constexpr int32_t kPhysics2DHit = 2;

bool ClearsEarlierHits(CameraClearFlags flags)
{
    return flags == kCameraClearSkybox || flags == kCameraClearSolidColor;
}

// Camera by camera the later one wins; a miss clears an earlier camera's hit only where this camera's
// clearing hides what that one drew.
void TakeHit(pravix::Array<SendMouseEvents::MouseHitInfo>& hits, int32_t index, GameObject* target, Camera* camera)
{
    if (TessalyEngine::Object::IsAlive(target))
        hits[index] = SendMouseEvents::MouseHitInfo{target, camera};
    else if (ClearsEarlierHits(camera->GetClearFlags()))
        hits[index] = SendMouseEvents::MouseHitInfo{};
}
} // namespace sendmouseeventsdetail

using namespace sendmouseeventsdetail;

bool SendMouseEvents::MouseHitInfo::IsHit() const
{
    return TessalyEngine::Object::IsAlive(target.Get()) && TessalyEngine::Object::IsAlive(camera.Get());
}

bool SendMouseEvents::MouseHitInfo::Compare(const MouseHitInfo& a, const MouseHitInfo& b)
{
    return TessalyEngine::Object::CompareObjects(a.target.Get(), b.target.Get()) &&
           TessalyEngine::Object::CompareObjects(a.camera.Get(), b.camera.Get());
}

void SendMouseEvents::MouseHitInfo::SendMessage(pravix::String* name) const
{
    target->SendMessage(name, nullptr, kDontRequireReceiver);
}

void SendMouseEvents::Initialize()
{
    s_GuiUsedMouse = false;
    s_LastHits = pravix::Array<MouseHitInfo>::New(kHitKinds);
    s_DownHits = pravix::Array<MouseHitInfo>::New(kHitKinds);
    s_CurrentHits = pravix::Array<MouseHitInfo>::New(kHitKinds);
}

void SendMouseEvents::SetMouseMoved()
{
    StaticClass()->RunClassConstructor();
    s_GuiUsedMouse = true;
}

void SendMouseEvents::DoSendMouseEvents(int32_t skipRTCameras)
{
    StaticClass()->RunClassConstructor();
    const Vector3 mouse = Input::GetMousePosition();
    const int32_t cameraCount = Camera::GetAllCamerasCount();
    if (s_Cameras.Get() == nullptr || s_Cameras->Length() != cameraCount)
        s_Cameras = pravix::Array<pravix::Ref<Camera>>::New(cameraCount);
    Camera::GetAllCameras(s_Cameras.Get());

    pravix::Array<MouseHitInfo>& current = *s_CurrentHits;
    for (int32_t i = 0; i < current.Length(); i++)
        current[i] = MouseHitInfo{};

    if (!s_GuiUsedMouse)
    {
        for (int32_t i = 0; i < s_Cameras->Length(); i++)
        {
            Camera* camera = (*s_Cameras)[i].Get();
            if (!TessalyEngine::Object::IsAlive(camera))
                continue;
            if (skipRTCameras != 0 && TessalyEngine::Object::IsAlive(camera->GetTargetTexture()))
                continue;
            const Rect pixels = camera->GetPixelRect();
            if (!(mouse.x >= pixels.x && mouse.x < pixels.x + pixels.width && mouse.y >= pixels.y &&
                  mouse.y < pixels.y + pixels.height))
                continue;
            // The GUI layer's hit test (index 0) joins once the GUI layer has a managed class; a camera
            // without one leaves that hit as it is.
            if (camera->GetEventMask() == 0)
                continue;
            const Ray ray = camera->ScreenPointToRay(mouse);
            const float dz = ray.direction.z;
            const float distance = Mathf::NearlyEqual(0.0f, dz)
                                       ? std::numeric_limits<float>::infinity()
                                       : std::fabs((camera->GetFarClipPlane() - camera->GetNearClipPlane()) / dz);
            const int32_t mask = camera->GetCullingMask() & camera->GetEventMask();
            TakeHit(current, kPhysicsHit, camera->RaycastTry(ray, distance, mask), camera);
            TakeHit(current, kPhysics2DHit, camera->RaycastTry2D(ray, distance, mask), camera);
        }
    }
    for (int32_t i = 0; i < current.Length(); i++)
        SendHitEvents(i, current[i]);
    s_GuiUsedMouse = false;
}

void SendMouseEvents::SendHitEvents(int32_t index, const MouseHitInfo& hit)
{
    const bool down = Input::GetMouseButtonDown(kLeftButton);
    const bool held = Input::GetMouseButton(kLeftButton);
    MouseHitInfo& pressed = (*s_DownHits)[index];
    MouseHitInfo& last = (*s_LastHits)[index];
    if (down)
    {
        if (hit.IsHit())
        {
            pressed = hit;
            pressed.SendMessage(pravix::Literal<"OnMousePress">());
        }
    }
    else if (!held)
    {
        if (pressed.IsHit())
        {
            if (MouseHitInfo::Compare(hit, pressed))
                pressed.SendMessage(pravix::Literal<"OnMouseClick">());
            pressed.SendMessage(pravix::Literal<"OnMouseRelease">());
            pressed = MouseHitInfo{};
        }
    }
    else if (pressed.IsHit())
    {
        pressed.SendMessage(pravix::Literal<"OnMouseDragging">());
    }

    if (MouseHitInfo::Compare(hit, last))
    {
        if (hit.IsHit())
            hit.SendMessage(pravix::Literal<"OnMouseHover">());
    }
    else
    {
        if (last.IsHit())
            last.SendMessage(pravix::Literal<"OnMouseLeft">());
        if (hit.IsHit())
        {
            hit.SendMessage(pravix::Literal<"OnMouseEntered">());
            hit.SendMessage(pravix::Literal<"OnMouseHover">());
        }
    }
    last = hit;
}
} // namespace TessalyEngine
