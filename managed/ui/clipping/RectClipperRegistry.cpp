#include "managed/ui/clipping/RectClipperRegistry.h"

#include <algorithm>

#include "managed/ui/UiImage.h"

UI_CLASS(IRectClippable, void) {}
UI_CLASS(IRectClipper, void) {}
UI_CLASS(RectClipperRegistry, pravix::Object)
{
    using TessalyEngine::UI::RectClipperRegistry;
    c.StaticField("s_Instance", &RectClipperRegistry::s_Instance, pravix::kFieldPrivate);
}

namespace TessalyEngine::UI
{
RectClipperRegistry::RectClipperRegistry() : m_Clippers(pravix::NewObject<UiIndexedSet<pravix::Ref<IRectClipper>>>()) {}

RectClipperRegistry* RectClipperRegistry::GetInstance()
{
    if (!s_Instance)
        s_Instance = pravix::NewObject<RectClipperRegistry>();
    return s_Instance;
}

void RectClipperRegistry::Register(IRectClipper* clipper)
{
    if (clipper != nullptr)
        GetInstance()->m_Clippers->AddUnique(clipper);
}

void RectClipperRegistry::Unregister(IRectClipper* clipper)
{
    if (clipper != nullptr)
        GetInstance()->m_Clippers->Remove(clipper);
}

void RectClipperRegistry::CullAll()
{
    for (int32_t i = 0; i < m_Clippers->Count(); i++)
        m_Clippers->Get(i)->PerformClipping();
}

Rect ClipRectUtility::IntersectRects(Rect a, Rect b)
{
    const float x0 = std::max(a.x, b.x);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y0 = std::max(a.y, b.y);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 >= x0 && y1 >= y0)
        return Rect(x0, y0, x1 - x0, y1 - y0);
    return Rect(0.0f, 0.0f, 0.0f, 0.0f);
}
} // namespace TessalyEngine::UI
