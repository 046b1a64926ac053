#include "managed/game/uitoolkit/widgets/KiteAnchor.h"

#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Screen.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(KiteAnchor, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/UI/Anchor");
    using Game::KiteAnchor;
}

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Mathf;
using TessalyEngine::Rect;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

namespace
{
Rect AreaOf(TessalyEngine::Bounds bounds)
{
    const Vector3 min = bounds.GetMin();
    const Vector3 size = bounds.GetSize();
    return Rect(min.x, min.y, size.x, size.y);
}

// The widget's corners in the parent's space, or in its own without a parent.
TessalyEngine::Bounds CornerBounds(KiteWidget* widget, Transform* parent)
{
    pravix::Array<Vector3>* corners = parent != nullptr ? widget->GetWorldCorners() : widget->GetLocalCorners();
    Vector3 min = parent != nullptr ? parent->InverseTransformPoint(corners->Data()[0]) : corners->Data()[0];
    Vector3 max = min;
    for (int32_t i = 1; i < 4; i++)
    {
        const Vector3 p = parent != nullptr ? parent->InverseTransformPoint(corners->Data()[i]) : corners->Data()[i];
        min = Vector3(Mathf::MinOf(p.x, min.x), Mathf::MinOf(p.y, min.y), Mathf::MinOf(p.z, min.z));
        max = Vector3(Mathf::MaxOf(p.x, max.x), Mathf::MaxOf(p.y, max.y), Mathf::MaxOf(p.z, max.z));
    }
    TessalyEngine::Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}
} // namespace

void KiteAnchor::Awake()
{
    m_Transform = GetTransform();
    m_Animation = GetGameObject()->GetComponent<TessalyEngine::Animation>();
    m_ResizeHandler = UICamera::ScreenResizeCallback::Create(this, &KiteAnchor::OnScreenResize);
    UICamera::onScreenResize =
        UICamera::ScreenResizeCallback::Combine(UICamera::onScreenResize.Get(), m_ResizeHandler.Get());
}

void KiteAnchor::OnDestroy()
{
    if (m_ResizeHandler != nullptr)
        UICamera::onScreenResize =
            UICamera::ScreenResizeCallback::Remove(UICamera::onScreenResize.Get(), m_ResizeHandler.Get());
    m_ResizeHandler = nullptr;
}

void KiteAnchor::Start()
{
    if (container == nullptr && legacyContainer != nullptr)
    {
        container = legacyContainer->GetGameObject();
        legacyContainer = nullptr;
    }
    m_Root = KiteTools::FindComponentUpwards<KiteRoot>(GetGameObject());
    if (uiCamera == nullptr)
        uiCamera = KiteTools::CameraForLayer(GetGameObject()->GetLayer());
    Reanchor();
    m_Started = true;
}

void KiteAnchor::OnScreenResize()
{
    if (m_Started && runOnce)
        Reanchor();
}

bool KiteAnchor::FindArea(bool& cameraMode)
{
    cameraMode = false;
    GameObject* box = container.Get();
    KiteWidget* widget = box != nullptr ? box->GetComponent<KiteWidget>() : nullptr;
    KitePanel* panel = box != nullptr ? box->GetComponent<KitePanel>() : nullptr;
    if (widget != nullptr)
    {
        m_Rect = AreaOf(CornerBounds(widget, box->GetTransform()->GetParent()));
        return true;
    }
    if (panel != nullptr)
    {
        if (panel->clipping != KitePanel::kNoClipping)
        {
            const TessalyEngine::Vector4 region = panel->GetFinalClipRegion();
            m_Rect = Rect(region.x - region.z * 0.5f, region.y - region.w * 0.5f, region.z, region.w);
            return true;
        }
        // The screen in the root's virtual pixels; before the screen has a size, in its own.
        const TessalyEngine::Vector2 screen = KiteTools::ScreenSize();
        const float half = m_Root != nullptr && screen.y > 0.0f
                               ? static_cast<float>(m_Root->GetActiveHeight()) / screen.y * 0.5f
                               : 0.5f;
        m_Rect = Rect(-screen.x * half, -screen.y * half, screen.x * half * 2.0f, screen.y * half * 2.0f);
        return true;
    }
    if (box != nullptr)
    {
        Transform* parent = box->GetTransform()->GetParent();
        m_Rect = AreaOf(parent != nullptr ? KiteMath::RelativeWidgetBounds(parent, box->GetTransform())
                                          : KiteMath::RelativeWidgetBounds(box->GetTransform()));
        return true;
    }
    if (uiCamera != nullptr)
    {
        m_Rect = uiCamera->GetPixelRect();
        cameraMode = true;
        return true;
    }
    return false;
}

void KiteAnchor::Reanchor()
{
    // A playing animation owns the position this frame.
    TessalyEngine::Animation* animation = m_Animation.Get();
    if (TessalyEngine::Object::IsAlive(animation) && animation->GetEnabled() && animation->GetIsPlaying())
        return;
    bool cameraMode = false;
    if (!FindArea(cameraMode))
        return;
    const float left = m_Rect.GetX();
    const float bottom = m_Rect.GetY();
    const float right = left + m_Rect.GetWidth();
    const float top = bottom + m_Rect.GetHeight();
    Vector3 v((left + right) * 0.5f, (bottom + top) * 0.5f, 0.0f);
    if (side == kBottomLeft || side == kLeft || side == kTopLeft)
        v.x = left;
    else if (side == kTopRight || side == kRight || side == kBottomRight)
        v.x = right;
    if (side == kTopLeft || side == kTop || side == kTopRight)
        v.y = top;
    else if (side == kBottomLeft || side == kBottomRight || side == kBottom)
        v.y = bottom;
    v.x += pixelOffset.x + relativeOffset.x * m_Rect.GetWidth();
    v.y += pixelOffset.y + relativeOffset.y * m_Rect.GetHeight();

    Transform* self = m_Transform.Get();
    Transform* parent = self->GetParent();
    if (cameraMode)
    {
        const bool orthographic = uiCamera->GetOrthographic();
        if (orthographic)
        {
            v.x = Mathf::RoundValue(v.x);
            v.y = Mathf::RoundValue(v.y);
        }
        v.z = uiCamera->WorldToScreenPoint(self->GetPosition()).z;
        v = uiCamera->ScreenToWorldPoint(v);
        if (orthographic && parent != nullptr)
        {
            v = parent->InverseTransformPoint(v);
            v.x = static_cast<float>(Mathf::RoundToInteger(v.x));
            v.y = static_cast<float>(Mathf::RoundToInteger(v.y));
            if (Vector3::NotEqual(self->GetLocalPosition(), v))
                self->SetLocalPosition(v);
        }
        else if (Vector3::NotEqual(self->GetPosition(), v))
        {
            self->SetPosition(v);
        }
    }
    else
    {
        v.x = Mathf::RoundValue(v.x);
        v.y = Mathf::RoundValue(v.y);
        KitePanel* panel = container->GetComponent<KitePanel>();
        if (panel != nullptr)
            v = panel->GetTransform()->TransformPoint(v);
        else if (Transform* containerParent = container->GetTransform()->GetParent())
            v = containerParent->TransformPoint(v);
        v.z = self->GetPosition().z;
        if (Vector3::NotEqual(self->GetPosition(), v))
            self->SetPosition(v);
    }
    if (runOnce && TessalyEngine::Application::GetIsPlaying())
        SetEnabled(false);
}
} // namespace Game
