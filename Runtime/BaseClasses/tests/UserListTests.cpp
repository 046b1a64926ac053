#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"

namespace
{
// Stand-ins for owners: only the addresses matter, except where a message is delivered.
Object* Owner(int n)
{
    static int s_Owners[8];
    return reinterpret_cast<Object*>(&s_Owners[n]);
}

// Every peer's owner, in entry order.
std::vector<Object*> PeerOwners(const UserList& list)
{
    std::vector<Object*> owners;
    for (size_t i = 0; i < list.GetEntryCount(); i++)
        owners.push_back(list.GetPeerOwner(i));
    return owners;
}

TEST(UserListTest, NodesMoveBetweenListsAndRemovalsKeepTheOtherLinksFindable)
{
    UserList clip(Owner(0));
    UserList other(Owner(1));
    UserListNode a(Owner(2)), b(Owner(3)), c(Owner(4));
    clip.AddUser(a);
    clip.AddUser(b);
    clip.AddUser(c);
    other.AddUser(b);
    EXPECT_EQ(PeerOwners(clip), (std::vector<Object*>{Owner(2), Owner(4)}));
    EXPECT_EQ(PeerOwners(other), (std::vector<Object*>{Owner(3)}));

    // c was moved into b's place; clearing it through its own stored index must find it there.
    c.Clear();
    EXPECT_EQ(PeerOwners(clip), (std::vector<Object*>{Owner(2)}));
    EXPECT_FALSE(c.IsInList());
    a.Clear();
    EXPECT_EQ(clip.GetEntryCount(), 0u);
    b.Clear();
    EXPECT_EQ(other.GetEntryCount(), 0u);
    b.Clear();
    EXPECT_FALSE(b.IsInList());
}

TEST(UserListTest, LinkedListsUnlinkFromBothSides)
{
    UserList motion(Owner(0));
    UserList first(Owner(1)), second(Owner(2)), third(Owner(3));
    UserListNode node(Owner(4));
    UserList::Link(first, motion);
    motion.AddUser(node);
    UserList::Link(second, motion);
    UserList::Link(third, motion);
    EXPECT_EQ(PeerOwners(motion), (std::vector<Object*>{Owner(1), Owner(4), Owner(2), Owner(3)}));

    // third's entry moves into first's place in the motion's list; third must still reach it.
    first.Clear();
    EXPECT_EQ(PeerOwners(motion), (std::vector<Object*>{Owner(3), Owner(4), Owner(2)}));
    third.Clear();
    EXPECT_EQ(PeerOwners(motion), (std::vector<Object*>{Owner(2), Owner(4)}));
    motion.Clear();
    EXPECT_EQ(second.GetEntryCount(), 0u);
    EXPECT_FALSE(node.IsInList());
    {
        UserList temporary(Owner(5));
        UserList::Link(temporary, second);
    }
    EXPECT_EQ(second.GetEntryCount(), 0u);
}

// A user that keeps a pointer to its resource and forgets it when told.
struct ResourceUser : UserListListener
{
    ResourceUser(std::vector<int>& heard, int id) : node(Owner(id), this), m_Heard(heard), m_Id(id) {}
    void OnResourceDestroyed(UserListEvent event) override
    {
        m_Heard.push_back(m_Id * 10 + event);
        entriesWhenTold = resource != nullptr ? resource->GetEntryCount() : 0;
        resource = nullptr;
    }

    UserListNode node;
    UserList* resource = nullptr;
    size_t entriesWhenTold = 0;
    std::vector<int>& m_Heard;
    int m_Id;
};

TEST(UserListTest, NotifyingAnEmptyListCallsNothingAndLeavesItEmpty)
{
    UserList mesh(Owner(0));
    mesh.NotifyAndClear(kUserListResourceDestroyed);
    EXPECT_EQ(mesh.GetEntryCount(), 0u);
}

// Every listener hears in list order before anything is unlinked; afterwards the list is empty, every
// node is detached and a linked list has lost its half of the link too. A node without a listener and a
// list link hear nothing, and a user that went away first is not told.
TEST(UserListTest, NotifyAndClearTellsEveryListenerInOrderThenDetachesEverything)
{
    std::vector<int> heard;
    UserList mesh(Owner(0));
    UserList linked(Owner(1));
    ResourceUser a(heard, 2), b(heard, 3), c(heard, 4);
    UserListNode silent(Owner(5));
    for (ResourceUser* user : {&a, &b})
    {
        mesh.AddUser(user->node);
        user->resource = &mesh;
    }
    UserList::Link(mesh, linked);
    mesh.AddUser(silent);
    {
        ResourceUser gone(heard, 6);
        mesh.AddUser(gone.node);
    }
    mesh.AddUser(c.node);
    c.resource = &mesh;

    mesh.NotifyAndClear(kUserListResourceDestroyed);
    EXPECT_EQ(heard, (std::vector<int>{20, 30, 40}));
    for (const ResourceUser* user : {&a, &b, &c})
    {
        // Two users, the link, the silent node and the third user were all still there.
        EXPECT_EQ(user->entriesWhenTold, 5u);
        EXPECT_EQ(user->resource, nullptr);
        EXPECT_FALSE(user->node.IsInList());
    }
    EXPECT_FALSE(silent.IsInList());
    EXPECT_EQ(mesh.GetEntryCount(), 0u);
    EXPECT_EQ(linked.GetEntryCount(), 0u);

    // The emptied list takes users again.
    mesh.AddUser(a.node);
    EXPECT_EQ(PeerOwners(mesh), (std::vector<Object*>{Owner(2)}));
}

std::function<void(Object*)> s_OnMessage;

void RecordMessage(Object* receiver, int32_t messageID, MessageData* data)
{
    static_cast<TestComponent*>(receiver)->messages.emplace_back(messageID, data->value);
    if (s_OnMessage)
        s_OnMessage(receiver);
}

class UserListMessageTest : public testing::Test
{
protected:
    void SetUp() override { Rebuild(true); }
    void TearDown() override
    {
        s_OnMessage = nullptr;
        Rebuild(false);
    }
    static void Rebuild(bool withHandler)
    {
        MessageRegistry& registry = GetMessageRegistry();
        registry.Clear();
        registry.Initialize(&GetTypeRegistry(), Object::GetStaticTypeRecord());
        if (withHandler)
            registry.RegisterHandler(*TestReceiver::GetStaticTypeRecord(), kOnDidModifyMotion, &RecordMessage, nullptr);
        registry.BuildSupportMatrix();
    }
};

// The users are told last entry first; one that unlinks itself, or something else, is not told twice
// and ends the walk cleanly.
TEST_F(UserListMessageTest, EveryUserHearsOnceWhileUsersUnlinkDuringTheWalk)
{
    const struct
    {
        const char* what;
        int clearer;    // the user that clears when told, -1 for none
        bool wholeList; // it clears the whole list instead of its own node
        std::vector<int> told;
    } cases[] = {
        {"nobody unlinks", -1, false, {3, 2, 1, 0}},
        {"a user unlinks itself", 2, false, {3, 2, 1, 0}},
        {"the last entry unlinks itself", 3, false, {3, 2, 1, 0}},
        {"a user clears the whole list", 2, true, {3, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<TestReceiver*> users;
        for (int i = 0; i < 4; i++)
            users.push_back(NewTestObject<TestReceiver>());
        UserList clip(Owner(0));
        std::vector<std::unique_ptr<UserListNode>> nodes;
        for (TestReceiver* user : users)
        {
            nodes.push_back(std::make_unique<UserListNode>(user));
            clip.AddUser(*nodes.back());
        }
        std::vector<int> told;
        s_OnMessage = [&](Object* receiver)
        {
            for (int i = 0; i < 4; i++)
            {
                if (receiver != users[static_cast<size_t>(i)])
                    continue;
                told.push_back(i);
                if (i == c.clearer && c.wholeList)
                    clip.Clear();
                else if (i == c.clearer)
                    nodes[static_cast<size_t>(i)]->Clear();
            }
        };
        MessageData data;
        data.value = 9;
        clip.SendMessage(kOnDidModifyMotion, &data);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(users[0]->messages.size(), c.wholeList ? 0u : 1u);
        s_OnMessage = nullptr;
        nodes.clear();
        for (TestReceiver* user : users)
            Object::DestroyAndFree(user);
    }
}
} // namespace
