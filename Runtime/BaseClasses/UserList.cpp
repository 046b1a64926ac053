#include "Runtime/BaseClasses/UserList.h"

#include <algorithm>

#include "Runtime/BaseClasses/MessageRegistry.h"

void UserListNode::Clear()
{
    if (m_List == nullptr)
        return;
    m_List->RemoveEntry(m_Index);
    m_List = nullptr;
    m_Index = -1;
}

void UserList::AddUser(UserListNode& node)
{
    node.Clear();
    node.m_List = this;
    node.m_Index = static_cast<int32_t>(m_Entries.size());
    m_Entries.push_back(Entry{&node, -1});
}

void UserList::Link(UserList& a, UserList& b)
{
    const int32_t positionInA = static_cast<int32_t>(a.m_Entries.size());
    const int32_t positionInB = static_cast<int32_t>(b.m_Entries.size());
    a.m_Entries.push_back(Entry{&b, positionInB});
    b.m_Entries.push_back(Entry{&a, positionInA});
}

void UserList::RemoveEntry(int32_t index)
{
    const size_t last = m_Entries.size() - 1;
    if (static_cast<size_t>(index) != last)
    {
        const Entry moved = m_Entries[last];
        m_Entries[static_cast<size_t>(index)] = moved;
        if (moved.peerIndex == -1)
            static_cast<UserListNode*>(moved.peer)->m_Index = index;
        else
            static_cast<UserList*>(moved.peer)->m_Entries[static_cast<size_t>(moved.peerIndex)].peerIndex = index;
    }
    m_Entries.resize(last);
}

void UserList::Clear()
{
    for (const Entry& entry : m_Entries)
    {
        if (entry.peerIndex == -1)
        {
            auto* node = static_cast<UserListNode*>(entry.peer);
            node->m_List = nullptr;
            node->m_Index = -1;
        }
        else
        {
            static_cast<UserList*>(entry.peer)->RemoveEntry(entry.peerIndex);
        }
    }
    m_Entries = dynamic_array<Entry>(kMemDynamicArray);
}

Object* UserList::GetPeerOwner(size_t index) const
{
    const Entry& entry = m_Entries[index];
    return entry.peerIndex == -1 ? static_cast<const UserListNode*>(entry.peer)->m_Owner
                                 : static_cast<const UserList*>(entry.peer)->m_Owner;
}

void UserList::SendMessage(const MessageDef& message, MessageData* data)
{
    size_t position = m_Entries.size();
    while (position > 0)
    {
        position--;
        if (Object* owner = GetPeerOwner(position))
            SendMessageToObject(owner, message, data);
        position = std::min(position, m_Entries.size());
    }
}

void UserList::NotifyAndClear(UserListEvent event)
{
    // The count is read again after each call: a listener that unlinks anyway cannot make the walk read
    // past the end.
    for (size_t i = 0; i < m_Entries.size(); i++)
    {
        if (m_Entries[i].peerIndex != -1)
            continue;
        if (UserListListener* listener = static_cast<UserListNode*>(m_Entries[i].peer)->m_Listener)
            listener->OnResourceDestroyed(event);
    }
    Clear();
}
