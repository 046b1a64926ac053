#include "managed/ui/graphics/CanvasGraphicRegistry.h"

#include "managed/ui/UiImage.h"
#include "managed/ui/graphics/UiGraphicBase.h"

UI_CLASS(CanvasGraphicRegistry, pravix::Object)
{
    using TessalyEngine::UI::CanvasGraphicRegistry;
    c.StaticField("s_Instance", &CanvasGraphicRegistry::s_Instance, pravix::kFieldPrivate);
    c.StaticField("s_EmptyList", &CanvasGraphicRegistry::s_EmptyList, pravix::kFieldPrivate);
}

namespace TessalyEngine::UI
{
CanvasGraphicRegistry::CanvasGraphicRegistry()
    : m_Graphics(pravix::NewObject<pravix::Dictionary<pravix::Ref<Canvas>, pravix::Ref<GraphicSet>>>())
{
}

CanvasGraphicRegistry* CanvasGraphicRegistry::GetInstance()
{
    if (!s_Instance)
        s_Instance = pravix::NewObject<CanvasGraphicRegistry>();
    return s_Instance;
}

void CanvasGraphicRegistry::RegisterGraphicForCanvas(Canvas* canvas, UiGraphicBase* graphic)
{
    if (TessalyEngine::Object::AreSame(canvas, nullptr))
        return;
    auto* graphics = GetInstance()->m_Graphics.Get();
    pravix::Ref<GraphicSet> set;
    if (graphics->TryGetValue(canvas, set))
    {
        set->AddUnique(graphic);
        return;
    }
    set = pravix::NewObject<GraphicSet>();
    set->Add(graphic);
    graphics->Add(canvas, set);
}

void CanvasGraphicRegistry::UnregisterGraphicForCanvas(Canvas* canvas, UiGraphicBase* graphic)
{
    if (TessalyEngine::Object::AreSame(canvas, nullptr))
        return;
    auto* graphics = GetInstance()->m_Graphics.Get();
    pravix::Ref<GraphicSet> set;
    if (!graphics->TryGetValue(canvas, set))
        return;
    set->Remove(graphic);
    if (set->Count() == 0)
        graphics->Remove(canvas);
}

CanvasGraphicRegistry::GraphicSet* CanvasGraphicRegistry::GetGraphicsForCanvas(Canvas* canvas)
{
    pravix::Ref<GraphicSet> set;
    if (!TessalyEngine::Object::AreSame(canvas, nullptr) && GetInstance()->m_Graphics->TryGetValue(canvas, set))
        return set;
    if (!s_EmptyList)
        s_EmptyList = pravix::NewObject<GraphicSet>();
    return s_EmptyList;
}
} // namespace TessalyEngine::UI
