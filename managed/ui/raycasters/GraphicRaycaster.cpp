#include "managed/ui/raycasters/GraphicRaycaster.h"

#include <algorithm>
#include <limits>

#include "managed/engine/Collider2D.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Display.h"
#include "managed/engine/RectTransformUtility.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/graphics/CanvasGraphicRegistry.h"
#include "managed/ui/raycasters/PhysicsQueryCache.h"

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::BlockingObjects, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "BlockingObjects")
{
    c.Literal("NoBlocking", TessalyEngine::UI::BlockingObjects::NoBlocking);
    c.Literal("Blocking2D", TessalyEngine::UI::BlockingObjects::Blocking2D);
    c.Literal("Blocking3D", TessalyEngine::UI::BlockingObjects::Blocking3D);
    c.Literal("BlockingAll", TessalyEngine::UI::BlockingObjects::BlockingAll);
}
UI_CLASS(GraphicRaycaster, TessalyEngine::UI::RaycasterBase)
{
    using TessalyEngine::UI::GraphicRaycaster;
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Event/Graphic Raycaster");
    c.StaticField("s_SortScratch", &GraphicRaycaster::s_SortScratch, pravix::kFieldPrivate);
}

namespace TessalyEngine::UI
{
namespace
{
constexpr Vector3 kForward(0.0f, 0.0f, 1.0f);
} // namespace

GraphicRaycaster::GraphicRaycaster() : m_HitGraphics(pravix::NewObject<GraphicList>()) {}

Canvas* GraphicRaycaster::GetCanvas()
{
    if (!TessalyEngine::Object::IsAlive(m_CachedCanvas))
        m_CachedCanvas = GetComponent<Canvas>();
    return m_CachedCanvas;
}

Camera* GraphicRaycaster::GetEventCamera()
{
    Canvas* canvas = GetCanvas();
    const RenderMode mode = canvas->GetRenderMode();
    auto* worldCamera = pravix::As<Camera>(canvas->GetWorldCamera());
    if (mode == kRenderModeScreenSpaceOverlay ||
        (mode == kRenderModeScreenSpaceCamera && TessalyEngine::Object::AreSame(worldCamera, nullptr)))
        return nullptr;
    return TessalyEngine::Object::IsAlive(worldCamera) ? worldCamera : Camera::GetMain();
}

int32_t GraphicRaycaster::GetSortOrderPriority()
{
    Canvas* canvas = GetCanvas();
    return canvas->GetRenderMode() == kRenderModeScreenSpaceOverlay ? canvas->GetSortingOrder() : kLowestPriority;
}

int32_t GraphicRaycaster::GetRenderOrderPriority()
{
    Canvas* canvas = GetCanvas();
    return canvas->GetRenderMode() == kRenderModeScreenSpaceOverlay ? canvas->GetRenderOrder() : kLowestPriority;
}

float GraphicRaycaster::BlockingDistance(Camera* camera, Ray ray)
{
    float hitDistance = std::numeric_limits<float>::max();
    if (GetCanvas()->GetRenderMode() == kRenderModeScreenSpaceOverlay || m_BlockingKinds == BlockingObjects::NoBlocking)
        return hitDistance;
    const float length =
        TessalyEngine::Object::IsAlive(camera) ? camera->GetFarClipPlane() - camera->GetNearClipPlane() : 100.0f;
    const PhysicsQueryCache& physics = PhysicsQueryCache::GetInstance();
    const auto kinds = static_cast<int32_t>(m_BlockingKinds);
    if ((kinds & static_cast<int32_t>(BlockingObjects::Blocking3D)) != 0 && physics.m_Raycast3D != nullptr)
    {
        RaycastHit hit{};
        if (physics.m_Raycast3D(ray, hit, length, m_BlockingMask))
            hitDistance = hit.GetDistance();
    }
    if ((kinds & static_cast<int32_t>(BlockingObjects::Blocking2D)) != 0 && physics.m_Raycast2D != nullptr)
    {
        const RaycastHit2D hit = physics.m_Raycast2D(Vector2(ray.origin.x, ray.origin.y),
                                                     Vector2(ray.direction.x, ray.direction.y), length, m_BlockingMask);
        // A 2D hit replaces a 3D one, also a nearer one.
        if (TessalyEngine::Object::IsAlive(hit.GetCollider()))
            hitDistance = length * hit.GetFraction();
    }
    return hitDistance;
}

void GraphicRaycaster::Raycast(PointerEventRecord* record, ResultList* results)
{
    Canvas* canvas = GetCanvas();
    if (!TessalyEngine::Object::IsAlive(canvas))
        return;
    const Vector2 screen = record->GetScreenPosition();
    Vector3 position = Display::RelativeMouseAt(Vector3(screen.x, screen.y, 0.0f));
    const int32_t display = canvas->GetTargetDisplay();
    if (position.z != static_cast<float>(display))
        return;
    if (position.z == 0.0f)
        position = Vector3(screen.x, screen.y, 0.0f);

    Camera* camera = GetEventCamera();
    Vector2 normalised;
    if (camera == nullptr)
    {
        float width = static_cast<float>(Screen::GetWidth());
        float height = static_cast<float>(Screen::GetHeight());
        Display::DisplayArray* displays = Display::GetDisplays();
        if (display > 0 && display < displays->Length())
        {
            width = static_cast<float>(displays->Data()[display]->GetSystemWidth());
            height = static_cast<float>(displays->Data()[display]->GetSystemHeight());
        }
        normalised = Vector2(position.x / width, position.y / height);
    }
    else
    {
        const Vector3 viewport = camera->ScreenToViewportPoint(position);
        normalised = Vector2(viewport.x, viewport.y);
    }
    if (normalised.x < 0.0f || normalised.x > 1.0f || normalised.y < 0.0f || normalised.y > 1.0f)
        return;

    Ray ray{};
    if (TessalyEngine::Object::IsAlive(camera))
        ray = camera->ScreenPointToRay(position);
    const float hitDistance = BlockingDistance(camera, ray);

    m_HitGraphics->Clear();
    const Vector2 point(position.x, position.y);
    CollectGraphicsUnderPoint(canvas, camera, point, m_HitGraphics);
    const bool flat = camera == nullptr || canvas->GetRenderMode() == kRenderModeScreenSpaceOverlay;
    for (int32_t i = 0; i < m_HitGraphics->Count(); i++)
    {
        UiGraphicBase* graphic = (*m_HitGraphics)[i];
        GameObject* object = graphic->GetGameObject();
        Transform* transform = object->GetTransform();
        if (m_SkipBackFacing)
        {
            const Vector3 facing = Quaternion::RotateVector(transform->GetRotation(), kForward);
            const Vector3 view = camera == nullptr
                                     ? kForward
                                     : Quaternion::RotateVector(camera->GetTransform()->GetRotation(), kForward);
            if (Vector3::DotProduct(view, facing) <= 0.0f)
                continue;
        }
        float distance = 0.0f;
        if (!flat)
        {
            const Vector3 forward = transform->GetForward();
            distance = Vector3::DotProduct(forward, Vector3::Sub(transform->GetPosition(), ray.origin)) /
                       Vector3::DotProduct(forward, ray.direction);
            if (distance < 0.0f)
                continue;
        }
        if (distance >= hitDistance)
            continue;
        RaycastResult result;
        result.m_GameObject = object;
        result.module = this;
        result.distance = distance;
        result.screenPosition = point;
        result.index = static_cast<float>(results->Count());
        result.depth = graphic->GetDepth();
        result.sortingLayer = canvas->GetSortingLayerID();
        result.sortingOrder = canvas->GetSortingOrder();
        results->Add(result);
    }
}

void GraphicRaycaster::CollectGraphicsUnderPoint(Canvas* canvas, Camera* eventCamera, Vector2 point,
                                                 GraphicList* results)
{
    if (!s_SortScratch)
        s_SortScratch = pravix::NewObject<GraphicList>();
    CanvasGraphicRegistry::GraphicSet* graphics = CanvasGraphicRegistry::GetGraphicsForCanvas(canvas);
    for (int32_t i = 0; i < graphics->Count(); i++)
    {
        UiGraphicBase* graphic = graphics->Get(i);
        if (graphic->GetDepth() == -1 || !graphic->GetAcceptsRaycasts())
            continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(graphic->GetRectTransform(), point, eventCamera))
            continue;
        if (graphic->Raycast(point, eventCamera))
            s_SortScratch->Add(graphic);
    }
    const int32_t count = s_SortScratch->Count();
    pravix::Ref<UiGraphicBase>* data = s_SortScratch->Items() ? s_SortScratch->Items()->Data() : nullptr;
    if (count > 1)
        std::sort(data, data + count,
                  [](const pravix::Ref<UiGraphicBase>& a, const pravix::Ref<UiGraphicBase>& b)
                  { return a->GetDepth() > b->GetDepth(); });
    for (int32_t i = 0; i < count; i++)
        results->Add(data[i]);
    s_SortScratch->Clear();
}
} // namespace TessalyEngine::UI
