#include <cmath>
#include <limits>

#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/Object.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Screen.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
using TessalyEngine::Bounds;
using TessalyEngine::Mathf;
using TessalyEngine::Matrix4x4;
using TessalyEngine::Quaternion;
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
constexpr float kLargest = std::numeric_limits<float>::max();
// Runtime platform codes whose screens are read at 160 dpi when the screen reports none.
constexpr int32_t kIPhonePlatform = 8;
constexpr int32_t kAndroidPlatform = 11;

int32_t WholeUnits(float value)
{
    return static_cast<int32_t>(std::floor(value + 0.5f));
}

// Grows a min..max box by points taken through a matrix.
struct BoxBuilder
{
    Matrix4x4 toSpace = Matrix4x4::IdentityMatrix();
    Vector3 min = Vector3(kLargest, kLargest, kLargest);
    Vector3 max = Vector3(-kLargest, -kLargest, -kLargest);
    bool found = false;

    void AddCorners(pravix::Array<Vector3>* corners)
    {
        for (const Vector3& corner : *corners)
        {
            const Vector3 p = toSpace.TransformPointAffine(corner);
            min = Vector3::ComponentMin(min, p);
            max = Vector3::ComponentMax(max, p);
            found = true;
        }
    }
    Bounds ToBounds() const
    {
        Bounds bounds;
        bounds.SetMinMax(min, max);
        return bounds;
    }
};

void VisitForBounds(BoxBuilder& box, Transform* x, bool top, bool withChildren, bool includeInactive)
{
    if (x == nullptr)
        return;
    if (!includeInactive && !x->GetGameObject()->GetActiveInHierarchy())
        return;
    if (!top)
    {
        if (KitePanel* panel = x->GetComponent<KitePanel>())
        {
            if (!panel->GetEnabled())
                return;
            if (panel->clipping != KitePanel::kNoClipping)
            {
                box.AddCorners(panel->GetWorldCorners());
                return;
            }
        }
    }
    KiteWidget* widget = x->GetComponent<KiteWidget>();
    if (widget != nullptr && widget->GetEnabled())
    {
        box.AddCorners(widget->GetWorldCorners());
        if (!withChildren)
            return;
    }
    const int32_t children = x->GetChildCount();
    for (int32_t i = 0; i < children; ++i)
        VisitForBounds(box, x->GetChild(i), false, true, includeInactive);
}
} // namespace

Bounds KiteMath::AbsoluteWidgetBounds(Transform* transform)
{
    if (transform == nullptr)
        return Bounds(Vector3(), Vector3());
    auto* widgets = transform->GetGameObject()->CollectComponentsInChildren<KiteWidget>();
    if (widgets->Length() == 0)
        return Bounds(transform->GetPosition(), Vector3());
    BoxBuilder box;
    for (KiteWidget* widget : *widgets)
    {
        if (widget->GetEnabled())
            box.AddCorners(widget->GetWorldCorners());
    }
    return box.ToBounds();
}

Bounds KiteMath::RelativeWidgetBounds(Transform* transform)
{
    return RelativeWidgetBounds(transform, transform, false, true);
}

Bounds KiteMath::RelativeWidgetBounds(Transform* transform, bool includeInactive)
{
    return RelativeWidgetBounds(transform, transform, includeInactive, true);
}

Bounds KiteMath::RelativeWidgetBounds(Transform* relativeTo, Transform* content)
{
    return RelativeWidgetBounds(relativeTo, content, false, true);
}

Bounds KiteMath::RelativeWidgetBounds(Transform* relativeTo, Transform* content, bool includeInactive,
                                      bool withChildren)
{
    if (relativeTo == nullptr || content == nullptr)
        return Bounds(Vector3(), Vector3());
    BoxBuilder box;
    box.toSpace = relativeTo->GetWorldToLocalMatrix();
    VisitForBounds(box, content, true, withChildren, includeInactive);
    return box.found ? box.ToBounds() : Bounds(Vector3(), Vector3());
}

Vector2 KiteMath::PivotOffset(KitePivot pivot)
{
    const int32_t code = static_cast<int32_t>(pivot);
    if (code < 0 || code > 8)
        return Vector2(0.0f, 0.0f);
    const int32_t column = code % 3;
    const int32_t row = code / 3;
    return Vector2(static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f);
}

KitePivot KiteMath::PivotFromOffset(Vector2 offset)
{
    const int32_t row = offset.y == 1.0f ? 0 : (offset.y == 0.0f ? 2 : 1);
    const int32_t column = offset.x == 0.0f ? 0 : (offset.x == 1.0f ? 2 : 1);
    return static_cast<KitePivot>(row * 3 + column);
}

void KiteMath::MoveRect(KiteRect* rect, float x, float y)
{
    if (rect == nullptr)
        pravix::ThrowNullReference();
    const int32_t ix = WholeUnits(x);
    const int32_t iy = WholeUnits(y);
    Transform* transform = rect->GetCachedTransform();
    transform->SetLocalPosition(
        Vector3::Add(transform->GetLocalPosition(), Vector3(static_cast<float>(ix), static_cast<float>(iy), 0.0f)));
    bool anchored = false;
    KiteRect::AnchorPoint* horizontal[] = {rect->leftAnchor.Get(), rect->rightAnchor.Get()};
    KiteRect::AnchorPoint* vertical[] = {rect->bottomAnchor.Get(), rect->topAnchor.Get()};
    for (KiteRect::AnchorPoint* anchor : horizontal)
    {
        if (anchor->IsAlive())
        {
            anchor->absolute += ix;
            anchored = true;
        }
    }
    for (KiteRect::AnchorPoint* anchor : vertical)
    {
        if (anchor->IsAlive())
        {
            anchor->absolute += iy;
            anchored = true;
        }
    }
    if (anchored)
        rect->UpdateAnchors();
}

void KiteMath::MoveWidget(KiteWidget* widget, float x, float y)
{
    MoveRect(widget, x, y);
}

void KiteMath::ResizeWidget(KiteWidget* widget, KitePivot pivot, float x, float y, int32_t minWidth, int32_t minHeight,
                            int32_t maxWidth, int32_t maxHeight)
{
    if (pivot == KitePivot::kCenter)
    {
        const int32_t dx = Mathf::RoundToInteger(x - static_cast<float>(widget->GetWidth()));
        const int32_t dy = Mathf::RoundToInteger(y - static_cast<float>(widget->GetHeight()));
        // A centred widget keeps an even size, so a wanted size one off either way is already met.
        if (std::abs(dx) <= 1 && std::abs(dy) <= 1)
            return;
        AdjustWidget(widget, static_cast<float>(-(dx >> 1)), static_cast<float>(-(dy >> 1)),
                     static_cast<float>(dx >> 1), static_cast<float>(dy >> 1), minWidth, minHeight, kLargestSize,
                     kLargestSize);
        return;
    }
    const Vector3 d = Quaternion::RotateVector(Quaternion::Inverse(widget->GetCachedTransform()->GetLocalRotation()),
                                               Vector3(x, y, 0.0f));
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    switch (pivot)
    {
    case KitePivot::kTopLeft:
        left = d.x;
        top = d.y;
        break;
    case KitePivot::kTop:
        top = d.y;
        break;
    case KitePivot::kTopRight:
        right = d.x;
        top = d.y;
        break;
    case KitePivot::kLeft:
        left = d.x;
        break;
    case KitePivot::kRight:
        right = d.x;
        break;
    case KitePivot::kBottomLeft:
        left = d.x;
        bottom = d.y;
        break;
    case KitePivot::kBottom:
        bottom = d.y;
        break;
    case KitePivot::kBottomRight:
        right = d.x;
        bottom = d.y;
        break;
    default:
        return;
    }
    AdjustWidget(widget, left, bottom, right, top, minWidth, minHeight, maxWidth, maxHeight);
}

namespace
{
// Where the pivot point moves when the edges move by the rotated edge vectors.
Vector3 PivotShift(Vector2 pivot, Quaternion q, float l, float b, float r, float t)
{
    auto rotate = [q](float x, float y) { return Quaternion::RotateVector(q, Vector3(x, y, 0.0f)); };
    const Vector3 left = rotate(l, 0.0f);
    const Vector3 right = rotate(r, 0.0f);
    const Vector3 top = rotate(0.0f, t);
    const Vector3 bottom = rotate(0.0f, b);
    const auto half = [](Vector3 a, Vector3 c) { return Vector3::MulScalar(Vector3::Add(a, c), 0.5f); };
    const Vector3 horizontal = pivot.x == 0.0f ? left : (pivot.x == 1.0f ? right : half(left, right));
    const Vector3 vertical = pivot.y == 0.0f ? bottom : (pivot.y == 1.0f ? top : half(top, bottom));
    const bool knownX = pivot.x == 0.0f || pivot.x == 0.5f || pivot.x == 1.0f;
    const bool knownY = pivot.y == 0.0f || pivot.y == 0.5f || pivot.y == 1.0f;
    return knownX && knownY ? Vector3::Add(horizontal, vertical) : Vector3();
}
} // namespace

void KiteMath::AdjustWidget(KiteWidget* widget, float left, float bottom, float right, float top, int32_t minWidth,
                            int32_t minHeight, int32_t maxWidth, int32_t maxHeight)
{
    if (widget == nullptr)
        return;
    const Vector2 piv = widget->GetPivotOffset();
    Transform* t = widget->GetCachedTransform();
    const Quaternion q = t->GetLocalRotation();

    int32_t l = WholeUnits(left);
    int32_t b = WholeUnits(bottom);
    int32_t r = WholeUnits(right);
    int32_t tp = WholeUnits(top);
    // A centred axis moves both edges by even amounts when one of them stays, so the centre stays on a
    // whole unit.
    if (piv.x == 0.5f && (l == 0 || r == 0))
    {
        l &= ~1;
        r &= ~1;
    }
    if (piv.y == 0.5f && (b == 0 || tp == 0))
    {
        b &= ~1;
        tp &= ~1;
    }
    const Vector3 offset =
        PivotShift(piv, q, static_cast<float>(l), static_cast<float>(b), static_cast<float>(r), static_cast<float>(tp));

    const int32_t minW = Mathf::MaxOf(minWidth, widget->GetMinWidth());
    const int32_t minH = Mathf::MaxOf(minHeight, widget->GetMinHeight());
    int32_t width = widget->GetWidth() + r - l;
    int32_t height = widget->GetHeight() + tp - b;
    Vector3 correction;
    const int32_t targetWidth = width < minW ? minW : Mathf::MinOf(width, maxWidth);
    if (targetWidth != width)
    {
        const float diff = static_cast<float>(targetWidth - width);
        correction.x += l != 0 ? -diff * (1.0f - piv.x) : diff * piv.x;
        width = targetWidth;
    }
    const int32_t targetHeight = height < minH ? minH : Mathf::MinOf(height, maxHeight);
    if (targetHeight != height)
    {
        const float diff = static_cast<float>(targetHeight - height);
        correction.y += b != 0 ? -diff * (1.0f - piv.y) : diff * piv.y;
        height = targetHeight;
    }
    if (piv.x == 0.5f)
        width &= ~1;
    if (piv.y == 0.5f)
        height &= ~1;

    const Vector3 position =
        Vector3::Add(Vector3::Add(t->GetLocalPosition(), offset), Quaternion::RotateVector(q, correction));
    t->SetLocalPosition(position);
    widget->SetDimensions(width, height);

    if (widget->IsAnchored())
    {
        Transform* parent = t->GetParent();
        const float x0 = position.x - piv.x * static_cast<float>(width);
        const float y0 = position.y - piv.y * static_cast<float>(height);
        if (widget->leftAnchor->IsAlive())
            widget->leftAnchor->SetHorizontal(parent, x0);
        if (widget->rightAnchor->IsAlive())
            widget->rightAnchor->SetHorizontal(parent, x0 + static_cast<float>(width));
        if (widget->bottomAnchor->IsAlive())
            widget->bottomAnchor->SetVertical(parent, y0);
        if (widget->topAnchor->IsAlive())
            widget->topAnchor->SetVertical(parent, y0 + static_cast<float>(height));
    }
}

int32_t KiteMath::AdjustByDpi(float height)
{
    float dpi = TessalyEngine::Screen::GetDpi();
    if (dpi == 0.0f)
    {
        const int32_t platform = TessalyEngine::Application::GetPlatform();
        dpi = platform == kIPhonePlatform || platform == kAndroidPlatform ? 160.0f : 96.0f;
    }
    int32_t h = Mathf::RoundToInteger(height * (96.0f / dpi));
    if ((h & 1) == 1)
        ++h;
    return h;
}
} // namespace Game

namespace Game
{
TessalyEngine::Vector3 KiteMath::WorldToLocalPoint(TessalyEngine::Vector3 world, TessalyEngine::Camera* worldCam,
                                                   TessalyEngine::Camera* uiCam, TessalyEngine::Transform* relativeTo)
{
    const TessalyEngine::Vector3 p = uiCam->ViewportToWorldPoint(worldCam->WorldToViewportPoint(world));
    TessalyEngine::Transform* parent = relativeTo != nullptr ? relativeTo->GetParent() : nullptr;
    return parent != nullptr ? parent->InverseTransformPoint(p) : p;
}

void KiteMath::OverlayPosition(TessalyEngine::Transform* t, TessalyEngine::Vector3 world,
                               TessalyEngine::Camera* worldCam, TessalyEngine::Camera* myCam)
{
    t->SetLocalPosition(WorldToLocalPoint(world, worldCam, myCam, t));
}

void KiteMath::OverlayPosition(TessalyEngine::Transform* t, TessalyEngine::Vector3 world,
                               TessalyEngine::Camera* worldCam)
{
    if (TessalyEngine::Camera* myCam = KiteTools::CameraForLayer(t->GetGameObject()->GetLayer()))
        OverlayPosition(t, world, worldCam, myCam);
}

void KiteMath::OverlayPosition(TessalyEngine::Transform* t, TessalyEngine::Transform* target)
{
    TessalyEngine::Camera* myCam = KiteTools::CameraForLayer(t->GetGameObject()->GetLayer());
    TessalyEngine::Camera* worldCam = KiteTools::CameraForLayer(target->GetGameObject()->GetLayer());
    if (myCam != nullptr && worldCam != nullptr)
        OverlayPosition(t, target->GetPosition(), worldCam, myCam);
}

Vector2 KiteMath::ScreenToLocal(Vector2 position, Transform* layerOf, Transform* space)
{
    const int32_t layer = layerOf->GetGameObject()->GetLayer();
    TessalyEngine::Camera* camera = KiteTools::CameraForLayer(layer);
    if (camera == nullptr)
    {
        TessalyEngine::Debug::WriteWarning(pravix::String::Concat(
            pravix::Str("No camera draws the layer of the widget to convert a screen point for: layer "),
            pravix::Int32::ToString(layer)));
        return position;
    }
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(position.x, position.y, 0.0f));
    const Vector3 local = space->InverseTransformPoint(world);
    return Vector2(local.x, local.y);
}

Vector2 KiteMath::ScreenToPixels(Vector2 position, Transform* relativeTo)
{
    return ScreenToLocal(position, relativeTo, relativeTo);
}

Vector2 KiteMath::ScreenToParentPixels(Vector2 position, Transform* relativeTo)
{
    Transform* parent = relativeTo->GetParent();
    return ScreenToLocal(position, relativeTo, parent != nullptr ? parent : relativeTo);
}
} // namespace Game
