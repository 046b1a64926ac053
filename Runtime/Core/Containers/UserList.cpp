#include "Runtime/Core/Containers/UserList.h"

void UserListNode::InsertInto(UserList& list)
{
    Unlink();
    UserListNode& head = list.m_Head;
    m_Previous = head.m_Previous;
    m_Next = &head;
    head.m_Previous->m_Next = this;
    head.m_Previous = this;
}

void UserListNode::Unlink()
{
    if (m_Next == nullptr)
        return;
    m_Previous->m_Next = m_Next;
    m_Next->m_Previous = m_Previous;
    m_Previous = nullptr;
    m_Next = nullptr;
}

void UserList::NotifyAndClear(int event)
{
    for (UserListNode* node = m_Head.m_Next; node != &m_Head; node = node->m_Next)
        node->m_User->OnResourceDestroyed(event);

    UserListNode* node = m_Head.m_Next;
    while (node != &m_Head)
    {
        UserListNode* next = node->m_Next;
        node->m_Previous = nullptr;
        node->m_Next = nullptr;
        node = next;
    }
    m_Head.m_Previous = &m_Head;
    m_Head.m_Next = &m_Head;
}
