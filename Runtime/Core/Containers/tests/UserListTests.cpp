#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Containers/UserList.h"

namespace userlisttests
{
struct RecordingUser : UserListListener
{
    RecordingUser(std::vector<int>& calls, int id) : node(this), m_Calls(calls), m_Id(id) {}
    void OnResourceDestroyed(int event) override { m_Calls.push_back(m_Id * 10 + event); }

    UserListNode node;
    std::vector<int>& m_Calls;
    int m_Id;
};
} // namespace userlisttests

TEST(UserList, EmptyListCallsNothingAndStaysEmpty)
{
    UserList list;
    list.NotifyAndClear(0);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(UserList, UsersHearInListOrderAndAreDetached)
{
    std::vector<int> calls;
    userlisttests::RecordingUser a(calls, 1), b(calls, 2), c(calls, 3);
    UserList list;
    a.node.InsertInto(list);
    b.node.InsertInto(list);
    c.node.InsertInto(list);

    list.NotifyAndClear(0);
    EXPECT_EQ(calls, (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(list.IsEmpty());
    for (const userlisttests::RecordingUser* user : {&a, &b, &c})
        EXPECT_FALSE(user->node.IsLinked());
}

TEST(UserList, AUserThatGoesAwayFirstLeavesTheList)
{
    std::vector<int> calls;
    userlisttests::RecordingUser a(calls, 1);
    UserList list;
    a.node.InsertInto(list);
    {
        userlisttests::RecordingUser gone(calls, 2);
        gone.node.InsertInto(list);
    }
    list.NotifyAndClear(0);
    EXPECT_EQ(calls, (std::vector<int>{10}));
}

TEST(UserList, ANodeMovesFromOneResourceToAnother)
{
    std::vector<int> calls;
    userlisttests::RecordingUser a(calls, 1);
    UserList first;
    UserList second;
    a.node.InsertInto(first);
    a.node.InsertInto(second);
    EXPECT_TRUE(first.IsEmpty());
    second.NotifyAndClear(0);
    EXPECT_EQ(calls, (std::vector<int>{10}));
}
