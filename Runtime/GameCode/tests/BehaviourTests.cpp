#include <gtest/gtest.h>

#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/tests/GameCodeTestSupport.h"

namespace
{
class BehaviourTest : public testing::Test
{
protected:
    void SetUp() override { TestBehaviour::s_Calls.clear(); }
    void TearDown() override
    {
        for (GameObject* gameObject : m_Objects)
            DestroyTestGameObject(gameObject);
        TestBehaviour::s_Calls.clear();
    }

    TestBehaviour* AddBehaviour(const char* label, int32_t order, bool active = true)
    {
        GameObject* gameObject = NewGameObject(label, active);
        m_Objects.push_back(gameObject);
        TestBehaviour* behaviour = NewTestObject<TestBehaviour>();
        behaviour->label = label;
        behaviour->executionOrder = order;
        gameObject->AttachComponent(*behaviour);
        return behaviour;
    }

    static void RunFrame()
    {
        FixedBehaviourManagerInstance().Update();
        BehaviourManagerInstance().Update();
        LateBehaviourManagerInstance().Update();
    }

    std::vector<GameObject*> m_Objects;
};

TEST_F(BehaviourTest, PassesRunInExecutionOrderThenInRegistrationOrder)
{
    AddBehaviour("zeroA", 0);
    AddBehaviour("late", 100);
    AddBehaviour("early", -5);
    AddBehaviour("zeroB", 0);
    RunFrame();
    const std::vector<std::string> expected = {
        "early:fixed",  "zeroA:fixed", "zeroB:fixed", "late:fixed", "early:update", "zeroA:update",
        "zeroB:update", "late:update", "early:late",  "zeroA:late", "zeroB:late",   "late:late",
    };
    EXPECT_EQ(TestBehaviour::s_Calls, expected);
}

TEST_F(BehaviourTest, RegistrationFollowsEnabledAndActiveState)
{
    TestBehaviour* behaviour = AddBehaviour("b", 0, false);
    EXPECT_FALSE(behaviour->IsActiveAndEnabled());
    EXPECT_EQ(behaviour->registerCalls, 0);

    behaviour->SetEnabled(true);
    EXPECT_EQ(behaviour->registerCalls, 0) << "enabling an enabled behaviour changes nothing";

    behaviour->GetGameObject().Activate();
    EXPECT_TRUE(behaviour->IsActiveAndEnabled());
    EXPECT_EQ(behaviour->registerCalls, 1);

    behaviour->SetEnabled(false);
    EXPECT_FALSE(behaviour->IsActiveAndEnabled());
    EXPECT_EQ(behaviour->unregisterCalls, 1);
    behaviour->SetEnabled(true);
    EXPECT_EQ(behaviour->registerCalls, 2);

    behaviour->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_TRUE(behaviour->GetEnabled()) << "deactivation keeps the enabled flag";
    EXPECT_FALSE(behaviour->IsActiveAndEnabled());
    behaviour->GetGameObject().Activate();
    EXPECT_TRUE(behaviour->IsActiveAndEnabled());
    RunFrame();
    EXPECT_EQ(TestBehaviour::s_Calls.size(), 3u);
}

TEST_F(BehaviourTest, BehaviourWithoutGameObjectNeverRegisters)
{
    TestBehaviour* behaviour = NewTestObject<TestBehaviour>();
    behaviour->AwakeAfterLoad(kDidLoadFromCode);
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    EXPECT_EQ(behaviour->registerCalls, 0);
    EXPECT_FALSE(behaviour->IsActiveAndEnabled());
    Object::DestroyAndFree(behaviour);
}

TEST_F(BehaviourTest, DisablingTheNextBehaviourDuringAPassSkipsIt)
{
    TestBehaviour* first = AddBehaviour("first", 0);
    TestBehaviour* second = AddBehaviour("second", 0);
    AddBehaviour("third", 0);
    first->onUpdate = [second] { second->SetEnabled(false); };
    BehaviourManagerInstance().Update();
    EXPECT_EQ(TestBehaviour::s_Calls, (std::vector<std::string>{"first:update", "third:update"}));
}

TEST_F(BehaviourTest, DisableAndReenableWithinAPassMovesToTheTailOfItsKey)
{
    TestBehaviour* first = AddBehaviour("first", 0);
    TestBehaviour* second = AddBehaviour("second", 0);
    AddBehaviour("third", 0);
    first->onUpdate = [second]
    {
        second->SetEnabled(false);
        second->SetEnabled(true);
    };
    BehaviourManagerInstance().Update();
    first->onUpdate = nullptr;
    TestBehaviour::s_Calls.clear();
    BehaviourManagerInstance().Update();
    EXPECT_EQ(TestBehaviour::s_Calls, (std::vector<std::string>{"first:update", "third:update", "second:update"}));
}

TEST_F(BehaviourTest, BehaviourAddedDuringAPassWaitsForTheNextOne)
{
    TestBehaviour* first = AddBehaviour("first", 0);
    first->onUpdate = [this, first]
    {
        first->onUpdate = nullptr;
        AddBehaviour("newKey", 50);
        AddBehaviour("sameKey", 0);
    };
    BehaviourManagerInstance().Update();
    EXPECT_EQ(TestBehaviour::s_Calls, (std::vector<std::string>{"first:update"}));
    TestBehaviour::s_Calls.clear();
    BehaviourManagerInstance().Update();
    EXPECT_EQ(TestBehaviour::s_Calls, (std::vector<std::string>{"first:update", "sameKey:update", "newKey:update"}));
}

TEST_F(BehaviourTest, BehaviourDestroyingItselfDuringItsCallLeavesTheWalkIntact)
{
    TestBehaviour* first = AddBehaviour("first", 0);
    AddBehaviour("second", 0);
    GameObject* owner = &first->GetGameObject();
    first->onUpdate = [this, owner]
    {
        m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), owner));
        DestroyTestGameObject(owner);
    };
    BehaviourManagerInstance().Update();
    EXPECT_EQ(TestBehaviour::s_Calls, (std::vector<std::string>{"first:update", "second:update"}));
}

TEST(BehaviourManagerTest, AddingANodeTwiceMovesItToTheTail)
{
    BehaviourManager manager;
    TestBehaviour* a = NewTestObject<TestBehaviour>();
    TestBehaviour* b = NewTestObject<TestBehaviour>();
    a->label = "a";
    b->label = "b";
    BehaviourListNode nodeA(a);
    BehaviourListNode nodeB(b);
    manager.AddBehaviour(nodeA, 3);
    manager.AddBehaviour(nodeB, 3);
    manager.AddBehaviour(nodeA, 3);
    TestBehaviour::s_Calls.clear();
    manager.Update();
    EXPECT_EQ(TestBehaviour::s_Calls, (std::vector<std::string>{"b:update", "a:update"}));
    nodeA.Unlink();
    nodeB.Unlink();
    Object::DestroyAndFree(a);
    Object::DestroyAndFree(b);
    TestBehaviour::s_Calls.clear();
}
} // namespace
