#include "Runtime/Camera/Lighting/LightManager.h"

LightManager::LightManager()
{
    m_Head.next = &m_Head;
    m_Head.previous = &m_Head;
}

void LightManager::AddLight(LightListNode& node)
{
    if (node.IsListed())
        RemoveLight(node);
    node.previous = m_Head.previous;
    node.next = &m_Head;
    m_Head.previous->next = &node;
    m_Head.previous = &node;
}

void LightManager::RemoveLight(LightListNode& node)
{
    if (!node.IsListed())
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    node.next = nullptr;
    node.previous = nullptr;
}

int LightManager::CountLights() const
{
    int count = 0;
    ForEachLight([&count](const Light&) { ++count; });
    return count;
}

LightManager& GetLightManager()
{
    static LightManager s_Manager;
    return s_Manager;
}
