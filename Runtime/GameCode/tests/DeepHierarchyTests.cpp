#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/ObjectCloning.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/GameCode/tests/GameCodeTestSupport.h"

namespace
{
constexpr size_t kChainDepth = 100000;

Transform& TransformOf(GameObject& gameObject)
{
    return *static_cast<Transform*>(gameObject.FindTransform());
}

// A chain of game objects, each the only child of the one before, linked the way a loader links
// them: raw links, then one tree for the whole chain. Reparenting one level at a time would walk
// every ancestor each time. Made from the leaf up, so that a copy awakens its leaf first and asks
// for the activity of ancestors that know nothing yet.
std::vector<GameObject*> MakeChain(size_t depth)
{
    std::vector<GameObject*> chain(depth);
    for (size_t i = depth; i-- != 0;)
    {
        chain[i] = NewGameObject("Link");
        TransformOf(*chain[i]).DissolveTree();
    }
    for (size_t i = 1; i < depth; i++)
    {
        Transform& father = TransformOf(*chain[i - 1]);
        Transform& child = TransformOf(*chain[i]);
        child.SetParentInternal(&father);
        father.GetChildrenInternal().push_back(&child);
    }
    TransformOf(*chain.front()).BuildTreeForHierarchy();
    return chain;
}

TEST(DeepHierarchyTest, AChainDeeperThanTheStackActivatesDeactivatesAndIsDestroyed)
{
    std::vector<GameObject*> chain = MakeChain(kChainDepth);
    GameObject& root = *chain.front();
    GameObject& middle = *chain[kChainDepth / 2];
    GameObject& leaf = *chain.back();
    ASSERT_EQ(TransformOf(root).GetTree()->GetUsedCount(), kChainDepth);

    std::vector<std::string> order;
    auto hook = [&order](GameObject& gameObject, const char* name)
    {
        TestDeactivationHook* component = AddTestComponent<TestDeactivationHook>(gameObject);
        component->onDeactivate = [&order, name] { order.push_back(name); };
        return component;
    };
    TestDeactivationHook* rootHook = hook(root, "root");
    TestDeactivationHook* middleHook = hook(middle, "middle");
    TestDeactivationHook* leafHook = hook(leaf, "leaf");

    root.SetActive(false);
    EXPECT_EQ(order, (std::vector<std::string>{"leaf", "middle", "root"})) << "children before their parents";
    EXPECT_FALSE(leaf.IsActiveInHierarchy());
    EXPECT_TRUE(leaf.IsActive());
    for (TestDeactivationHook* component : {rootHook, middleHook, leafHook})
        EXPECT_EQ(component->deactivations, std::vector<int>{kNormalDeactivate});

    root.SetActive(true);
    EXPECT_TRUE(leaf.IsActiveInHierarchy());
    for (TestDeactivationHook* component : {rootHook, middleHook, leafHook})
        EXPECT_EQ(component->awakeModes.back(), kActivateAwakeFromLoad);
    EXPECT_EQ(leaf.GetActivationState(), kGameObjectIdle);
    EXPECT_EQ(root.GetActivationState(), kGameObjectIdle);

    // Deeper than the stack for the lookups along the chain too.
    dynamic_array<Tessaly::Component*> found(kMemTempAlloc);
    CollectComponentsInChildren(root, false, *TestDeactivationHook::GetStaticTypeRecord(), found);
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(TransformOf(leaf).GetDepth(), kChainDepth - 1);

    GameObject* copy = static_cast<GameObject*>(CloneObject(root));
    ASSERT_NE(copy, nullptr);
    Transform* copyLeaf = &TransformOf(*copy);
    while (copyLeaf->GetChildrenCount() != 0)
        copyLeaf = &copyLeaf->GetChild(0);
    EXPECT_EQ(copyLeaf->GetDepth(), kChainDepth - 1);
    EXPECT_TRUE(copyLeaf->GetGameObject().IsActiveInHierarchy());
    DestroyObjectChecked(copy, false);

    const int32_t rootID = root.GetInstanceID();
    const int32_t leafID = leaf.GetInstanceID();
    const int destroyedBefore = TestComponent::s_Destroyed.load();
    StartBatchDeleteObjects();
    order.clear();
    DestroyObjectChecked(&root, false);
    EXPECT_EQ(order, (std::vector<std::string>{"leaf", "middle", "root"}));
    EXPECT_EQ(FindLiveObject(rootID), nullptr);
    EXPECT_EQ(FindLiveObject(leafID), nullptr);
    StopBatchDeleteObjects();
    EXPECT_EQ(TestComponent::s_Destroyed.load() - destroyedBefore, 3);
}
} // namespace
