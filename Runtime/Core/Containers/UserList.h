#pragma once

// The interface of an object that depends on a resource (a mesh, a canvas) and must hear when the
// resource goes away.
class UserListListener
{
public:
    virtual void OnResourceDestroyed(int event) = 0;

protected:
    ~UserListListener() = default;
};

class UserList;

// Embedded in each user: its link in the resource's list.
class UserListNode
{
public:
    explicit UserListNode(UserListListener* user) : m_User(user) {}
    // A user that goes away first must not leave the resource holding a dangling link.
    ~UserListNode() { Unlink(); }
    UserListNode(const UserListNode&) = delete;
    UserListNode& operator=(const UserListNode&) = delete;

    // Appends the node to the resource's list, leaving any list it was in before.
    void InsertInto(UserList& list);
    void Unlink();
    bool IsLinked() const { return m_Next != nullptr; }
    UserListListener* GetUser() const { return m_User; }

private:
    friend class UserList;

    UserListNode* m_Previous = nullptr;
    UserListNode* m_Next = nullptr;
    UserListListener* m_User;
};

// Embedded in the resource: the head of an intrusive circular list of its users.
class UserList
{
public:
    UserList() = default;
    ~UserList() { NotifyAndClear(0); }
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }

    // Tells every user, in list order, then detaches them all. A listener must not unlink its own
    // node during the notification.
    void NotifyAndClear(int event);

private:
    friend class UserListNode;

    // The head is a node without a user; an empty list points at itself both ways.
    struct Head : UserListNode
    {
        Head() : UserListNode(nullptr)
        {
            m_Previous = this;
            m_Next = this;
        }
    };

    Head m_Head;
};
