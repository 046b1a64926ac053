#include "managed/ui/canvas/CanvasUpdateRegistry.h"

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/Debug.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/clipping/RectClipperRegistry.h"
#include "managed/ui/collections/UiIndexedSetSort.h"

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::CanvasUpdateStage, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "CanvasUpdateStage")
{
    using TessalyEngine::UI::CanvasUpdateStage;
    c.Literal("BeforeLayout", CanvasUpdateStage::BeforeLayout);
    c.Literal("Layout", CanvasUpdateStage::Layout);
    c.Literal("AfterLayout", CanvasUpdateStage::AfterLayout);
    c.Literal("BeforeRender", CanvasUpdateStage::BeforeRender);
    c.Literal("LateBeforeRender", CanvasUpdateStage::LateBeforeRender);
}
UI_CLASS(CanvasElement, void) {}
UI_CLASS(CanvasUpdateRegistry, pravix::Object)
{
    using TessalyEngine::UI::CanvasUpdateRegistry;
    c.StaticField("s_Instance", &CanvasUpdateRegistry::s_Instance, pravix::kFieldPrivate);
}

namespace TessalyEngine::UI
{
namespace
{
pravix::Object* AsObject(CanvasElement* element)
{
    return pravix::invokedetail::ToObject(element);
}

void LogNamingElement(const char* before, CanvasElement* element, const char* after)
{
    pravix::String* text = pravix::String::Concat(pravix::Str(before), AsObject(element)->ToString());
    Debug::WriteError(pravix::String::Concat(text, pravix::Str(after)));
}

constexpr const char* kUnregisterDuringPass = " cannot leave a rebuild queue while that queue is being rebuilt";
} // namespace

CanvasUpdateRegistry::CanvasUpdateRegistry()
    : m_LayoutQueue(pravix::NewObject<ElementSet>()), m_GraphicQueue(pravix::NewObject<ElementSet>())
{
}

CanvasUpdateRegistry* CanvasUpdateRegistry::GetInstance()
{
    if (!s_Instance)
    {
        s_Instance = pravix::NewObject<CanvasUpdateRegistry>();
        CanvasUpdateRegistry* registry = s_Instance;
        Canvas::AddWillRenderCanvases(Canvas::WillRenderCanvases::Create([registry]() { registry->PerformUpdate(); }));
    }
    return s_Instance;
}

bool CanvasUpdateRegistry::TryRegisterForLayoutRebuild(CanvasElement* element)
{
    if (element == nullptr)
        return false;
    return GetInstance()->m_LayoutQueue->AddUnique(element);
}

bool CanvasUpdateRegistry::RegisterForGraphicRebuild(CanvasElement* element)
{
    if (element == nullptr)
        return false;
    CanvasUpdateRegistry* registry = GetInstance();
    if (registry->m_InGraphicPass)
    {
        LogNamingElement("", element, " cannot be queued for a graphic rebuild while the graphic rebuild runs");
        return false;
    }
    return registry->m_GraphicQueue->AddUnique(element);
}

void CanvasUpdateRegistry::UnregisterForRebuild(CanvasElement* element)
{
    if (element == nullptr)
        return;
    CanvasUpdateRegistry* registry = GetInstance();
    if (registry->m_InLayoutPass)
        LogNamingElement("", element, kUnregisterDuringPass);
    else
    {
        element->LayoutComplete();
        registry->m_LayoutQueue->Remove(element);
    }
    if (registry->m_InGraphicPass)
        LogNamingElement("", element, kUnregisterDuringPass);
    else
    {
        element->GraphicUpdateComplete();
        registry->m_GraphicQueue->Remove(element);
    }
}

int32_t CanvasUpdateRegistry::CountAncestors(Transform* transform)
{
    if (transform == nullptr)
        return 0;
    int32_t count = 0;
    for (Transform* parent = transform->GetParent(); parent != nullptr; parent = parent->GetParent())
        count++;
    return count;
}

int32_t CanvasUpdateRegistry::CompareLayoutDepth(const pravix::Ref<CanvasElement>& a,
                                                 const pravix::Ref<CanvasElement>& b)
{
    return CountAncestors(a->GetTransform()) - CountAncestors(b->GetTransform());
}

bool CanvasUpdateRegistry::IsValidForUpdate(CanvasElement* element)
{
    if (element == nullptr)
        return false;
    if (auto* engineObject = pravix::As<TessalyEngine::Object>(AsObject(element)))
        return TessalyEngine::Object::IsAlive(engineObject);
    return true;
}

void CanvasUpdateRegistry::RebuildStage(ElementSet* queue, CanvasUpdateStage stage)
{
    for (int32_t i = 0; i < queue->Count(); i++)
    {
        CanvasElement* element = queue->Get(i);
        if (!IsValidForUpdate(element))
            continue;
        try
        {
            element->Rebuild(stage);
        }
        catch (pravix::Exception* exception)
        {
            Debug::WriteException(exception, element->GetTransform());
        }
    }
}

void CanvasUpdateRegistry::CleanInvalidItems()
{
    for (int32_t i = m_LayoutQueue->Count() - 1; i >= 0; i--)
    {
        CanvasElement* element = m_LayoutQueue->Get(i);
        if (element == nullptr)
            m_LayoutQueue->RemoveAt(i);
        else if (element->IsDestroyed())
        {
            m_LayoutQueue->RemoveAt(i);
            element->LayoutComplete();
        }
    }
    for (int32_t i = m_GraphicQueue->Count() - 1; i >= 0; i--)
    {
        CanvasElement* element = m_GraphicQueue->Get(i);
        if (element == nullptr)
            m_GraphicQueue->RemoveAt(i);
        else if (element->IsDestroyed())
        {
            m_GraphicQueue->RemoveAt(i);
            element->GraphicUpdateComplete();
        }
    }
}

void CanvasUpdateRegistry::PerformUpdate()
{
    CleanInvalidItems();

    m_InLayoutPass = true;
    m_LayoutQueue->Sort(&CompareLayoutDepth);
    RebuildStage(m_LayoutQueue, CanvasUpdateStage::BeforeLayout);
    RebuildStage(m_LayoutQueue, CanvasUpdateStage::Layout);
    RebuildStage(m_LayoutQueue, CanvasUpdateStage::AfterLayout);
    for (int32_t i = 0; i < m_LayoutQueue->Count(); i++)
        m_LayoutQueue->Get(i)->LayoutComplete();
    m_LayoutQueue->Clear();
    m_InLayoutPass = false;

    RectClipperRegistry::GetInstance()->CullAll();

    m_InGraphicPass = true;
    RebuildStage(m_GraphicQueue, CanvasUpdateStage::BeforeRender);
    RebuildStage(m_GraphicQueue, CanvasUpdateStage::LateBeforeRender);
    for (int32_t i = 0; i < m_GraphicQueue->Count(); i++)
        m_GraphicQueue->Get(i)->GraphicUpdateComplete();
    m_GraphicQueue->Clear();
    m_InGraphicPass = false;
}
} // namespace TessalyEngine::UI
