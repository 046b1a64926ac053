#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"

class Object;
class UserList;
struct MessageDef;
struct MessageData;

// What a list tells its users' listeners.
enum UserListEvent
{
    kUserListResourceDestroyed = 0,
};

// A user that keeps a pointer into the resource it uses, and so must hear when the resource goes.
class UserListListener
{
public:
    // The resource is being destroyed: forget it. The listener must not unlink its own node meanwhile.
    virtual void OnResourceDestroyed(UserListEvent event) = 0;

protected:
    ~UserListListener() = default;
};

// A user's half of its link to the list of what it uses: the user is the node's owner, and the
// listener, when given, hears of the resource's destruction. A node is in at most one list. Main thread.
class UserListNode
{
public:
    explicit UserListNode(Object* owner, UserListListener* listener = nullptr) : m_Owner(owner), m_Listener(listener) {}
    // A user that goes away first takes its link with it.
    ~UserListNode() { Clear(); }
    UserListNode(const UserListNode&) = delete;
    UserListNode& operator=(const UserListNode&) = delete;

    // Unlinks the node from its list, in constant time.
    void Clear();
    bool IsInList() const { return m_List != nullptr; }
    Object* GetOwner() const { return m_Owner; }

private:
    friend class UserList;

    // The owner comes first in both kinds, so a peer's owner is read without knowing its kind.
    Object* m_Owner;
    UserList* m_List = nullptr;
    int32_t m_Index = -1;
    UserListListener* m_Listener;
};

// Records which objects use the owner, so that a change of the owner is told to all of them and
// either side can go away without leaving a dangling link. Holds nodes of users and links to other
// lists; each side knows where the other keeps its half, so removing a link is constant time and
// the order of the entries is not kept. Main thread.
class UserList
{
public:
    explicit UserList(Object* owner) : m_Owner(owner) {}
    ~UserList() { Clear(); }
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    // Links the node here, taking it out of any list it was in.
    void AddUser(UserListNode& node);
    // Links two lists with each other.
    static void Link(UserList& a, UserList& b);
    // Unlinks everything from this list (and this list from every list linked with it).
    void Clear();
    // Tells the owner of every peer, last entry first. A receiver may unlink itself or anything else
    // meanwhile: no entry is told twice and none beyond the current count is read.
    void SendMessage(const MessageDef& message, MessageData* data);
    // For a resource cleaned up before destruction: every user's listener hears the event in entry
    // order, and only then is everything unlinked, so no user is left pointing at the resource.
    void NotifyAndClear(UserListEvent event);

    size_t GetEntryCount() const { return m_Entries.size(); }
    Object* GetOwner() const { return m_Owner; }
    // The owner of the entry's other side.
    Object* GetPeerOwner(size_t index) const;

private:
    friend class UserListNode;

    struct Entry
    {
        // A node, or another list.
        void* peer;
        // -1 for a node; for a list, the position of the reciprocal entry in the other list.
        int32_t peerIndex;
    };

    // Moves the last entry into the gap and tells its other side where it went.
    void RemoveEntry(int32_t index);

    Object* m_Owner;
    dynamic_array<Entry> m_Entries{kMemDynamicArray};
};
