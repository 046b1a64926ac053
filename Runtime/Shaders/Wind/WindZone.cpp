#include "Runtime/Shaders/Wind/WindZone.h"

namespace windzonedetail
{
WindZoneListNode& Head()
{
    static WindZoneListNode head;
    if (head.next == nullptr)
        head.previous = head.next = &head;
    return head;
}
} // namespace windzonedetail

WindZone::WindZone(const Transform& transform, WindZoneMode zoneMode, float zoneRadius, float strength)
    : mode(zoneMode), radius(zoneRadius), mainStrength(strength), m_Transform(transform)
{
    m_Node.owner = this;
}

WindZone::~WindZone()
{
    RemoveFromWindZoneList();
}

void WindZone::AddToWindZoneList()
{
    if (m_Node.IsLinked())
        return;
    WindZoneListNode& head = windzonedetail::Head();
    m_Node.previous = head.previous;
    m_Node.next = &head;
    head.previous->next = &m_Node;
    head.previous = &m_Node;
}

void WindZone::RemoveFromWindZoneList()
{
    if (!m_Node.IsLinked())
        return;
    m_Node.previous->next = m_Node.next;
    m_Node.next->previous = m_Node.previous;
    m_Node.previous = m_Node.next = nullptr;
}

WindZoneListNode& WindZoneListHead()
{
    return windzonedetail::Head();
}

void ClearWindZoneList()
{
    WindZoneListNode& head = windzonedetail::Head();
    WindZoneListNode* node = head.next;
    while (node != &head)
    {
        WindZoneListNode* next = node->next;
        node->previous = node->next = nullptr;
        node = next;
    }
    head.previous = head.next = &head;
}
