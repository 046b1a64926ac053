#include "Runtime/Camera/GUILayer/GUILayer.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GUILayer/GUIElement.h"
#include "Runtime/Camera/GUILayer/GUIElementRegistry.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace guilayerdetail
{
// "Ignore Raycast": drawn, never hit.
constexpr uint32_t kIgnoreRaycastLayerBit = 1u << 2;

void StaticInitialize()
{
    GUIElementRegistry::Create();
}

void StaticCleanup()
{
    GUIElementRegistry::Destroy();
}

bool OnMask(const GUIElement& element, uint32_t mask)
{
    const GameObject* gameObject = element.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->GetLayer() < 32 && (mask & (1u << gameObject->GetLayer())) != 0;
}
} // namespace guilayerdetail

namespace gld = guilayerdetail;

ClassTypeRecord GUILayer::s_TypeRecord;

void GUILayer::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<GUILayer>(&Behaviour::s_TypeRecord, kClassID, "GUILayer", "", false);
    registration.staticInitialize = &gld::StaticInitialize;
    registration.staticCleanup = &gld::StaticCleanup;
    GetTypeRegistry().RegisterClass(registration);
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPosition) const
{
    const GameObject* gameObject = GetGameObjectPtr();
    const auto* camera =
        gameObject != nullptr
            ? static_cast<const Camera*>(gameObject->GetComponentOfType(*Camera::GetStaticTypeRecord()))
            : nullptr;
    const GUIElementRegistry* registry = GUIElementRegistry::Instance();
    if (camera == nullptr || registry == nullptr)
        return nullptr;
    const Vector3f viewport =
        camera->ScreenToViewportPoint(Vector3f(screenPosition.x, screenPosition.y, camera->GetNear()));
    if (viewport.x < 0.0f || viewport.x >= 1.0f || viewport.y < 0.0f || viewport.y >= 1.0f)
        return nullptr;
    // Elements lay themselves out and draw in the pixels of the camera's rectangle, so the point is
    // taken there too: scaled by the screen, it would miss what a camera smaller than the screen drew.
    const Rectf rect = camera->ComputePixelRect();
    const float px = rect.width * viewport.x;
    const float py = rect.height * viewport.y;
    const uint32_t mask = camera->m_CullingMask.m_Bits & ~gld::kIgnoreRaycastLayerBit;

    GUIElement* best = nullptr;
    float bestDepth = 0.0f;
    for (int32_t id : registry->GetElements())
    {
        GUIElement* element = PPtr<GUIElement>(id).Dereference();
        if (element == nullptr || !gld::OnMask(*element, mask))
            continue;
        const Rectf r = element->GetScreenRect(rect);
        if (!(r.x <= px && px < r.x + r.width && r.y <= py && py < r.y + r.height))
            continue;
        const float depth = element->GetLocalDepth();
        if (best == nullptr || depth > bestDepth)
        {
            best = element;
            bestDepth = depth;
        }
    }
    return best;
}

void RenderGUIElements(const GUILayer&, uint32_t cullingMask, GlobalShaderState& passContext,
                       const Rectf& cameraPixelRect)
{
    GUIElementRegistry* registry = GUIElementRegistry::Instance();
    GfxDevice* device = GfxDeviceInstance();
    if (registry == nullptr || device == nullptr)
        return;
    registry->ApplyPendingChanges();
    if (registry->GetElements().empty())
        return;
    dynamic_array<GUIElement*> elements(kMemTempAlloc);
    elements.reserve(registry->GetElements().size());
    for (int32_t id : registry->GetElements())
        if (GUIElement* element = PPtr<GUIElement>(id).Dereference())
            elements.push_back(element);
    std::sort(elements.begin(), elements.end(),
              [](const GUIElement* a, const GUIElement* b) { return a->GetLocalDepth() < b->GetLocalDepth(); });

    const bool sRGBWrite = device->GetSRGBWrite();
    device->SetSRGBWrite(false);
    for (GUIElement* element : elements)
        if (gld::OnMask(*element, cullingMask))
            element->RenderGUIElement(cameraPixelRect, passContext);
    device->SetSRGBWrite(sRGBWrite);
}

void RenderCameraGUILayer(Camera& camera, uint32_t renderFlags)
{
    if ((renderFlags & kRenderWithoutScriptCallbacks) != 0 ||
        ((renderFlags & kRenderEvenWhenDisabled) == 0 && !camera.GetEnabled()))
        return;
    GameObject* gameObject = camera.GetGameObjectPtr();
    const auto* layer = gameObject != nullptr
                            ? static_cast<GUILayer*>(gameObject->GetComponentOfType(*GUILayer::GetStaticTypeRecord()))
                            : nullptr;
    GlobalShaderState* passContext = GlobalShaderStateInstance();
    if (layer == nullptr || !layer->GetEnabled() || passContext == nullptr)
        return;
    RenderGUIElements(*layer, camera.m_CullingMask.m_Bits, *passContext, camera.ComputePixelRect());
}
