#include "Runtime/Graphics/Renderer/IntermediateRendererList.h"

#include "Runtime/Graphics/Renderer/IntermediateRenderer.h"

void IntermediateRendererList::Add(IntermediateRenderer* renderer)
{
    RendererSceneItem item;
    item.renderer = renderer;
    item.layer = static_cast<uint32_t>(renderer->GetLayer());
    m_Items.push_back(item);
    m_Bounds.push_back(renderer->GetWorldAABB());
}

void IntermediateRendererList::Truncate(size_t count)
{
    if (count >= m_Items.size())
        return;
    for (size_t i = count; i < m_Items.size(); ++i)
        delete static_cast<IntermediateRenderer*>(m_Items[i].renderer);
    m_Items.resize(count);
    m_Bounds.resize(count);
}
