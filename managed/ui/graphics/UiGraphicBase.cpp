#include "managed/ui/graphics/UiGraphicBase.h"

#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/IRaycastLocationFilter.h"
#include "managed/engine/RectTransformUtility.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Texture2D.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/canvas/CanvasUpdateRegistry.h"
#include "managed/ui/collections/UiListPool.h"
#include "managed/ui/geometry/IMeshModifier.h"
#include "managed/ui/graphics/CanvasGraphicRegistry.h"
#include "managed/ui/graphics/IRenderMaterialModifier.h"
#include "managed/ui/layout/LayoutRebuilder.h"
#include "managed/ui/layout/PropertySetter.h"
#include "managed/ui/layout/ScratchComponents.h"

UI_CLASS(IRenderMaterialModifier, void) {}
UI_CLASS(IMeshModifier, void) {}
UI_CLASS(UiGraphicBase, TessalyEngine::UI::UiBehaviourBase)
{
    c.Implements<TessalyEngine::UI::CanvasElement>();
}

namespace TessalyEngine::UI
{
namespace
{
// The sum is exactly "hide and don't save": the shared mesh is the package's, never a scene's.
constexpr HideFlags kSharedMeshFlags = static_cast<HideFlags>(kHideInHierarchy | kDontSaveInEditor | kNotEditable |
                                                              kDontSaveInBuild | kDontUnloadUnusedAsset);
} // namespace

UiGraphicBase::UiGraphicBase() : m_ColorFadeRunner(pravix::NewObject<CoroutineTweenRunner<ColorTween>>())
{
    m_ColorFadeRunner->Init(this);
    GetSharedVertexHelper();
}

void UiGraphicBase::SetColor(Color color)
{
    if (PropertySetter::SetColor(m_ElementColor, color))
        SetVerticesDirty();
}

pravix::Ref<RectTransform> UiGraphicBase::GetRectTransform()
{
    if (!m_CachedRectTransform)
        m_CachedRectTransform = GetComponent<RectTransform>();
    return m_CachedRectTransform;
}

pravix::Ref<CanvasRenderer> UiGraphicBase::GetCanvasRenderer()
{
    if (!TessalyEngine::Object::IsAlive(m_CachedRenderer))
        m_CachedRenderer = GetComponent<CanvasRenderer>();
    return m_CachedRenderer;
}

Canvas* UiGraphicBase::GetCanvas()
{
    if (!TessalyEngine::Object::IsAlive(m_CachedCanvas))
        FindCanvas();
    return m_CachedCanvas;
}

int32_t UiGraphicBase::GetDepth()
{
    return GetCanvasRenderer()->GetAbsoluteDepth();
}

Material* UiGraphicBase::GetStandardMaterial()
{
    if (!TessalyEngine::Object::IsAlive(s_StandardMaterial))
        s_StandardMaterial = pravix::As<Material>(Canvas::GetDefaultCanvasMaterial());
    return s_StandardMaterial;
}

Material* UiGraphicBase::GetMaterial()
{
    return TessalyEngine::Object::IsAlive(m_AssignedMaterial) ? m_AssignedMaterial.Get() : GetDefaultMaterial();
}

void UiGraphicBase::SetMaterial(Material* material)
{
    if (TessalyEngine::Object::AreSame(m_AssignedMaterial, material))
        return;
    m_AssignedMaterial = material;
    SetMaterialDirty();
}

Material* UiGraphicBase::GetMaterialForRendering()
{
    Material* material = GetMaterial();
    ScratchComponents components(this);
    for (int32_t i = 0; i < components.list->Count(); i++)
    {
        if (auto* modifier = pravix::As<IRenderMaterialModifier>((*components.list)[i].Get()))
            material = modifier->GetModifiedMaterial(material);
    }
    return material;
}

void UiGraphicBase::SetAllDirty()
{
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void UiGraphicBase::SetLayoutDirty()
{
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    if (m_LayoutDirtyListeners)
        m_LayoutDirtyListeners->Invoke();
}

void UiGraphicBase::SetVerticesDirty()
{
    if (!IsActive())
        return;
    m_GeometryStale = true;
    CanvasUpdateRegistry::RegisterForGraphicRebuild(this);
    if (m_GeometryDirtyListeners)
        m_GeometryDirtyListeners->Invoke();
}

void UiGraphicBase::SetMaterialDirty()
{
    if (!IsActive())
        return;
    m_MaterialStale = true;
    CanvasUpdateRegistry::RegisterForGraphicRebuild(this);
    if (m_MaterialDirtyListeners)
        m_MaterialDirtyListeners->Invoke();
}

void UiGraphicBase::Combine(pravix::Ref<Listener>& field, Listener* action, bool remove)
{
    pravix::DelegateBase* combined = remove ? Listener::Remove(field, action) : Listener::Combine(field, action);
    field = pravix::Cast<Listener>(combined);
}

void UiGraphicBase::Rebuild(CanvasUpdateStage stage)
{
    if (GetCanvasRenderer()->GetCull() || stage != CanvasUpdateStage::BeforeRender)
        return;
    // A geometry update that throws leaves its mark and skips the material for this pass.
    if (m_GeometryStale)
    {
        UpdateGeometry();
        m_GeometryStale = false;
    }
    if (m_MaterialStale)
    {
        UpdateMaterial();
        m_MaterialStale = false;
    }
}

void UiGraphicBase::UpdateMaterial()
{
    if (!IsActive())
        return;
    pravix::Ref<CanvasRenderer> renderer = GetCanvasRenderer();
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(GetMaterialForRendering(), 0);
    renderer->SetTexture(GetMainTexture());
}

void UiGraphicBase::UpdateGeometry()
{
    if (m_UseLegacyMeshPath)
        BuildGeometryLegacy();
    else
        BuildGeometry();
}

void UiGraphicBase::BuildGeometry()
{
    VertexHelper* helper = GetSharedVertexHelper();
    RectTransform* rect = GetRectTransform();
    const Rect area = TessalyEngine::Object::IsAlive(rect) ? rect->GetRect() : Rect(0.0f, 0.0f, -1.0f, -1.0f);
    if (area.width >= 0.0f && area.height >= 0.0f)
        OnPopulateMesh(helper);
    else
        helper->Clear();
    {
        ScratchComponents components(this);
        for (int32_t i = 0; i < components.list->Count(); i++)
        {
            if (auto* modifier = pravix::As<IMeshModifier>((*components.list)[i].Get()))
                modifier->ModifyMesh(helper);
        }
    }
    helper->WriteToMesh(GetSharedMesh());
    GetCanvasRenderer()->SetMesh(GetSharedMesh());
}

void UiGraphicBase::BuildGeometryLegacy()
{
    Mesh* mesh = GetSharedMesh();
    RectTransform* rect = GetRectTransform();
    const Rect area = TessalyEngine::Object::IsAlive(rect) ? rect->GetRect() : Rect(0.0f, 0.0f, -1.0f, -1.0f);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (area.width >= 0.0f && area.height >= 0.0f)
        OnPopulateMesh(mesh);
    else
        mesh->Clear();
    {
        ScratchComponents components(this);
        for (int32_t i = 0; i < components.list->Count(); i++)
        {
            if (auto* modifier = pravix::As<IMeshModifier>((*components.list)[i].Get()))
                modifier->ModifyMesh(mesh);
        }
    }
#pragma GCC diagnostic pop
    GetCanvasRenderer()->SetMesh(mesh);
}

Mesh* UiGraphicBase::GetSharedMesh()
{
    if (!TessalyEngine::Object::IsAlive(s_SharedMesh))
    {
        s_SharedMesh = pravix::NewObject<Mesh>();
        s_SharedMesh->SetName(pravix::Str("Shared UI Graphic Mesh"));
        s_SharedMesh->SetHideFlags(kSharedMeshFlags);
    }
    return s_SharedMesh;
}

VertexHelper* UiGraphicBase::GetSharedVertexHelper()
{
    if (!s_SharedVertexHelper)
        s_SharedVertexHelper = pravix::NewObject<VertexHelper>();
    return s_SharedVertexHelper;
}

void UiGraphicBase::OnPopulateMesh(VertexHelper* helper)
{
    const Rect r = GetPixelAdjustedRect();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const Color32 color = Color32::FromColor(GetColor());
    helper->Clear();
    helper->AddVert(Vector3(x0, y0, 0.0f), color, Vector2(0.0f, 0.0f));
    helper->AddVert(Vector3(x0, y1, 0.0f), color, Vector2(0.0f, 1.0f));
    helper->AddVert(Vector3(x1, y1, 0.0f), color, Vector2(1.0f, 1.0f));
    helper->AddVert(Vector3(x1, y0, 0.0f), color, Vector2(1.0f, 0.0f));
    helper->AddTriangle(0, 1, 2);
    helper->AddTriangle(2, 3, 0);
}

void UiGraphicBase::OnPopulateMesh(Mesh* mesh)
{
    VertexHelper* helper = GetSharedVertexHelper();
    OnPopulateMesh(helper);
    helper->WriteToMesh(mesh);
}

Rect UiGraphicBase::GetPixelAdjustedRect()
{
    Canvas* canvas = GetCanvas();
    if (!TessalyEngine::Object::IsAlive(canvas) || canvas->GetRenderMode() == kRenderModeWorldSpace ||
        canvas->GetScaleFactor() == 0.0f || !canvas->GetPixelPerfect())
        return GetRectTransform()->GetRect();
    return RectTransformUtility::PixelAdjustRect(GetRectTransform(), canvas);
}

Vector2 UiGraphicBase::PixelAdjustPoint(Vector2 point)
{
    Canvas* canvas = GetCanvas();
    if (!TessalyEngine::Object::IsAlive(canvas) || canvas->GetRenderMode() == kRenderModeWorldSpace ||
        canvas->GetScaleFactor() == 0.0f || !canvas->GetPixelPerfect())
        return point;
    return RectTransformUtility::PixelAdjustPoint(point, GetTransform(), canvas);
}

bool UiGraphicBase::Raycast(Vector2 screenPoint, Camera* eventCamera)
{
    if (!GetIsActiveAndEnabled())
        return false;
    bool skipGroups = false;
    bool keepClimbing = true;
    for (Transform* level = GetTransform(); TessalyEngine::Object::IsAlive(level) && keepClimbing;
         level = level->GetParent())
    {
        ScratchComponents components(level);
        for (int32_t i = 0; i < components.list->Count(); i++)
        {
            Component* component = (*components.list)[i];
            if (component->GetClass() == Canvas::StaticClass() && static_cast<Canvas*>(component)->GetOverrideSorting())
                keepClimbing = false;
            auto* filter = pravix::As<IRaycastLocationFilter>(component);
            if (filter == nullptr)
                continue;
            if (component->GetClass() == CanvasGroup::StaticClass())
            {
                if (skipGroups)
                    continue;
                if (static_cast<CanvasGroup*>(component)->GetIgnoreParentGroups())
                    skipGroups = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera))
                return false;
        }
    }
    return true;
}

void UiGraphicBase::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    CanvasRenderer* renderer = GetCanvasRenderer();
    if (!TessalyEngine::Object::IsAlive(renderer) || (!useRGB && !useAlpha))
        return;
    if (Color::Equal(renderer->GetColor(), target))
    {
        m_ColorFadeRunner->StopTween();
        return;
    }
    const ColorTweenMode mode = useRGB && useAlpha ? ColorTweenMode::AllChannels
                                : useRGB           ? ColorTweenMode::ColorOnly
                                                   : ColorTweenMode::AlphaOnly;
    ColorTween tween;
    tween.SetDuration(duration);
    tween.SetStartColor(renderer->GetColor());
    tween.SetTargetColor(target);
    tween.AddChangeListener(EventAction<Color>::Create([renderer](Color color) { renderer->SetColor(color); }));
    tween.SetIgnoreTimeScale(ignoreTimeScale);
    tween.SetTweenMode(mode);
    m_ColorFadeRunner->StartTween(tween);
}

void UiGraphicBase::FindCanvas()
{
    auto* canvases = UiListPool<pravix::Ref<Canvas>>::Get();
    GetGameObject()->CollectComponentsInParent<Canvas>(false, canvases);
    if (canvases->Count() == 0)
        m_CachedCanvas = nullptr;
    for (int32_t i = 0; i < canvases->Count(); i++)
    {
        if ((*canvases)[i]->GetIsActiveAndEnabled())
        {
            m_CachedCanvas = (*canvases)[i];
            break;
        }
    }
    UiListPool<pravix::Ref<Canvas>>::Release(canvases);
}

void UiGraphicBase::OnEnable()
{
    UiBehaviourBase::OnEnable();
    FindCanvas();
    CanvasGraphicRegistry::RegisterGraphicForCanvas(GetCanvas(), this);
    if (!s_BlankTexture)
        s_BlankTexture = Texture2D::GetWhiteTexture();
    SetAllDirty();
}

void UiGraphicBase::OnDisable()
{
    CanvasGraphicRegistry::UnregisterGraphicForCanvas(GetCanvas(), this);
    CanvasUpdateRegistry::UnregisterForRebuild(this);
    if (pravix::Ref<CanvasRenderer> renderer = GetCanvasRenderer(); TessalyEngine::Object::IsAlive(renderer))
        renderer->Clear();
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    UiBehaviourBase::OnDisable();
}

void UiGraphicBase::OnRectTransformDimensionsChange()
{
    if (!GetGameObject()->GetActiveInHierarchy())
        return;
    SetVerticesDirty();
    if (!CanvasUpdateRegistry::IsRebuildingLayout())
        SetLayoutDirty();
}

void UiGraphicBase::OnBeforeTransformParentChanged()
{
    CanvasGraphicRegistry::UnregisterGraphicForCanvas(GetCanvas(), this);
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void UiGraphicBase::OnTransformParentChanged()
{
    m_CachedCanvas = nullptr;
    if (!IsActive())
        return;
    FindCanvas();
    CanvasGraphicRegistry::RegisterGraphicForCanvas(GetCanvas(), this);
    SetAllDirty();
}

void UiGraphicBase::OnCanvasHierarchyChanged()
{
    Canvas* previous = m_CachedCanvas;
    m_CachedCanvas = nullptr;
    if (!IsActive())
        return;
    FindCanvas();
    if (TessalyEngine::Object::AreDifferent(previous, m_CachedCanvas))
    {
        CanvasGraphicRegistry::UnregisterGraphicForCanvas(previous, this);
        if (IsActive())
            CanvasGraphicRegistry::RegisterGraphicForCanvas(GetCanvas(), this);
    }
}
} // namespace TessalyEngine::UI
