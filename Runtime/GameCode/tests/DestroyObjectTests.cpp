#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/ComponentRules.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/GameCode/tests/GameCodeTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
bool IsAlive(int32_t instanceID)
{
    return FindLiveObject(instanceID) != nullptr;
}

class DestroyObjectTest : public testing::Test
{
protected:
    void SetUp() override { m_Object = NewGameObject("Target"); }
    void TearDown() override
    {
        if (m_Object != nullptr && IsAlive(m_ObjectID))
            DestroyTestGameObject(m_Object);
    }

    GameObject* m_Object = nullptr;
    int32_t m_ObjectID = 0;
};

TEST_F(DestroyObjectTest, ComponentIsDeactivatedRemovedAndFreed)
{
    m_ObjectID = m_Object->GetInstanceID();
    TestBehaviour* behaviour = AddTestComponent<TestBehaviour>(*m_Object);
    const int32_t id = behaviour->GetInstanceID();
    ASSERT_TRUE(behaviour->IsActiveAndEnabled());
    DestroyObjectChecked(behaviour, false);
    EXPECT_FALSE(IsAlive(id));
    EXPECT_EQ(m_Object->GetComponentCount(), 1u);
}

struct ComponentRefusal
{
    const char* name;
    bool force;
    uint32_t hideFlags;
    int32_t callbackGuard;
    const char* message;
};

class ComponentDestroyRefusalTest : public DestroyObjectTest, public testing::WithParamInterface<ComponentRefusal>
{
};

TEST_P(ComponentDestroyRefusalTest, RefusalLogsAndKeepsTheComponent)
{
    const ComponentRefusal& refusal = GetParam();
    m_ObjectID = m_Object->GetInstanceID();
    Tessaly::Component* camera = AddComponentWithRequirements(*m_Object, ClassIDFromName("Camera"), nullptr, nullptr);
    AddComponentWithRequirements(*m_Object, ClassIDFromName("FlareLayer"), nullptr, nullptr);
    Tessaly::Component* target = std::string(refusal.name) == "Transform" ? m_Object->FindTransform() : camera;
    target->SetHideFlags(refusal.hideFlags);
    const int32_t previousGuard = SetObjectCallbackGuard(refusal.callbackGuard);
    LogCapture log;
    DestroyObjectChecked(target, refusal.force);
    SetObjectCallbackGuard(previousGuard);
    EXPECT_TRUE(log.Contains(refusal.message)) << refusal.message;
    EXPECT_GE(m_Object->GetComponentIndex(target), 0);
    target->SetHideFlags(0);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ComponentDestroyRefusalTest,
    testing::Values(ComponentRefusal{"Camera", false, 0, 0, "Can't remove Camera because FlareLayer depends on it"},
                    ComponentRefusal{"Transform", true, 0, 0,
                                     "Can't destroy Transform component of 'Target'. If you want to destroy the game "
                                     "object, please call 'Destroy' "
                                     "on the game object instead. Destroying the Transform component is not allowed."},
                    ComponentRefusal{"Camera", false, 64, 0,
                                     "Destroying object \"Target\" is not allowed at this time."},
                    ComponentRefusal{"Camera", true, 0, kCallbackGuardDisallowDestruction,
                                     "Destroying components immediately is not permitted during physics "
                                     "trigger/contact, animation event callbacks "
                                     "or OnValidate. You must use Destroy instead."}));

TEST_F(DestroyObjectTest, ForceSkipsTheDependencyCheck)
{
    m_ObjectID = m_Object->GetInstanceID();
    Tessaly::Component* camera = AddComponentWithRequirements(*m_Object, ClassIDFromName("Camera"), nullptr, nullptr);
    AddComponentWithRequirements(*m_Object, ClassIDFromName("FlareLayer"), nullptr, nullptr);
    const int32_t cameraID = camera->GetInstanceID();
    DestroyObjectChecked(camera, true);
    EXPECT_FALSE(IsAlive(cameraID));
}

TEST_F(DestroyObjectTest, DestroyingAComponentTwiceFromItsDisableCallbackIsRefused)
{
    m_ObjectID = m_Object->GetInstanceID();
    TestDeactivationHook* hook = AddTestComponent<TestDeactivationHook>(*m_Object);
    const int32_t hookID = hook->GetInstanceID();
    GameObject* owner = m_Object;
    hook->onDeactivate = [owner]
    {
        LogCapture log;
        DestroyObjectChecked(owner, false);
        EXPECT_TRUE(log.Contains("Cannot destroy GameObject while it is being activated or deactivated."));
    };
    m_Object->Deactivate(kNormalDeactivate);
    EXPECT_TRUE(IsAlive(hookID));
    EXPECT_TRUE(IsAlive(m_ObjectID));
}

struct Hierarchy
{
    GameObject* root;
    GameObject* child;
    GameObject* grandchild;
    std::vector<int32_t> ids;
};

Hierarchy MakeHierarchy()
{
    Hierarchy hierarchy;
    hierarchy.root = NewGameObject("Root");
    hierarchy.child = NewGameObject("Child");
    hierarchy.grandchild = NewGameObject("Grandchild");
    ParentTo(*hierarchy.child, *hierarchy.root);
    ParentTo(*hierarchy.grandchild, *hierarchy.child);
    for (GameObject* gameObject : {hierarchy.root, hierarchy.child, hierarchy.grandchild})
    {
        AddTestComponent<TestComponent>(*gameObject);
        hierarchy.ids.push_back(gameObject->GetInstanceID());
        for (size_t i = 0; i < gameObject->GetComponentCount(); i++)
            hierarchy.ids.push_back(gameObject->GetComponentAtIndex(i).GetInstanceID());
    }
    return hierarchy;
}

TEST(DestroyHierarchyTest, DestroysTheWholeSubtreeThroughTheDeletionThread)
{
    StartBatchDeleteObjects();
    Hierarchy hierarchy = MakeHierarchy();
    const int destroyedBefore = TestComponent::s_Destroyed.load();
    DestroyObjectChecked(hierarchy.root, false);
    for (int32_t id : hierarchy.ids)
        EXPECT_FALSE(IsAlive(id)) << id;
    StopBatchDeleteObjects();
    EXPECT_EQ(TestComponent::s_Destroyed.load() - destroyedBefore, 3);
}

TEST(DestroyHierarchyTest, HierarchyLargerThanABatchIsDestroyedWhole)
{
    StartBatchDeleteObjects();
    GameObject* root = NewGameObject("Root");
    std::vector<int32_t> ids{root->GetInstanceID()};
    // 1 + 200 game objects with a transform and a component each: 603 objects, three batches.
    for (int i = 0; i < 200; i++)
    {
        GameObject* child = NewGameObject("Child");
        ParentTo(*child, *root);
        ids.push_back(child->GetInstanceID());
        ids.push_back(AddTestComponent<TestComponent>(*child)->GetInstanceID());
    }
    const int destroyedBefore = TestComponent::s_Destroyed.load();
    DestroyObjectChecked(root, false);
    for (int32_t id : ids)
        ASSERT_FALSE(IsAlive(id)) << id;
    StopBatchDeleteObjects();
    EXPECT_EQ(TestComponent::s_Destroyed.load() - destroyedBefore, 200);
}

TEST(DestroyHierarchyTest, ComponentsHearTheirDeactivationAndRemovalFirst)
{
    Hierarchy hierarchy = MakeHierarchy();
    TestComponent* component = static_cast<TestComponent*>(&hierarchy.grandchild->GetComponentAtIndex(1));
    std::vector<int> deactivations;
    int removed = 0;
    // Read from inside the teardown, before the object is freed.
    TestDeactivationHook* hook = AddTestComponent<TestDeactivationHook>(*hierarchy.grandchild);
    hook->onDeactivate = [&]
    {
        deactivations = component->deactivations;
        removed = component->removedCount;
    };
    DestroyObjectChecked(hierarchy.root, false);
    EXPECT_EQ(deactivations, std::vector<int>{kHierarchyDestructionDeactivate});
    EXPECT_EQ(removed, 0) << "removal notifications come after every disable notification";
    for (int32_t id : hierarchy.ids)
        EXPECT_FALSE(IsAlive(id));
}

TEST(DestroyHierarchyTest, ObjectBeingDeactivatedInsideTheSubtreeRefusesTheWholeDestruction)
{
    Hierarchy hierarchy = MakeHierarchy();
    TestDeactivationHook* hook = AddTestComponent<TestDeactivationHook>(*hierarchy.child);
    GameObject* root = hierarchy.root;
    LogCapture log;
    hook->onDeactivate = [root] { DestroyObjectChecked(root, false); };
    hierarchy.child->SetActive(false);
    hook->onDeactivate = nullptr;
    EXPECT_TRUE(log.Contains("Cannot destroy GameObject while it is being activated or deactivated."));
    for (int32_t id : hierarchy.ids)
        EXPECT_TRUE(IsAlive(id)) << "nothing of the subtree is destroyed while part of it is refused";
    EXPECT_FALSE(root->IsBeingDestroyed());

    DestroyObjectChecked(root, false);
    for (int32_t id : hierarchy.ids)
        EXPECT_FALSE(IsAlive(id));
}

// The ways a child goes while its parent stays: the checked destruction of its game object, and the
// destruction of its objects one by one by instance id (transform first or game object first), as an
// unload does.
struct ChildDestruction
{
    const char* name;
    // Takes the game object's subtree with it; otherwise each level is destroyed on its own.
    bool takesSubtree;
    void (*destroy)(GameObject& child);
};

void PrintTo(const ChildDestruction& destruction, std::ostream* os)
{
    *os << destruction.name;
}

class DestroyChildTest : public testing::TestWithParam<ChildDestruction>
{
};

Transform& TransformOf(GameObject& gameObject)
{
    return *static_cast<Transform*>(gameObject.FindTransform());
}

TEST_P(DestroyChildTest, TheParentKeepsNoSlotOfTheDestroyedChild)
{
    GameObject* parent = NewGameObject("Parent");
    GameObject* doomed = NewGameObject("Doomed");
    GameObject* grandchild = NewGameObject("Grandchild");
    GameObject* sibling = NewGameObject("Sibling");
    ParentTo(*doomed, *parent);
    ParentTo(*grandchild, *doomed);
    ParentTo(*sibling, *parent);
    Transform& parentTransform = TransformOf(*parent);
    const int32_t doomedID = doomed->GetInstanceID();
    if (!GetParam().takesSubtree)
        GetParam().destroy(*grandchild);
    GetParam().destroy(*doomed);
    EXPECT_FALSE(IsAlive(doomedID));
    ASSERT_EQ(parentTransform.GetChildrenCount(), 1u);
    EXPECT_EQ(&parentTransform.GetChild(0), &TransformOf(*sibling));
    TransformTree& tree = *parentTransform.GetTree();
    EXPECT_EQ(tree.GetUsedCount(), 2u) << "the parent and the sibling";
    EXPECT_EQ(tree.transforms[tree.nextIndices[0]], &TransformOf(*sibling));

    // The freed slots are taken again, and walking the parent reaches only the living.
    GameObject* newcomer = NewGameObject("Newcomer");
    ParentTo(*newcomer, *parent);
    EXPECT_EQ(tree.GetUsedCount(), 3u);
    EXPECT_EQ(parentTransform.GetLastDescendantIndex(), TransformOf(*newcomer).GetNodeIndex());
    dynamic_array<Tessaly::Component*> transforms(kMemTempAlloc);
    CollectComponentsInChildren(*parent, true, *Transform::GetStaticTypeRecord(), transforms);
    EXPECT_EQ(transforms.size(), 3u);
    parentTransform.SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(TransformOf(*newcomer).GetPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    DestroyObjectChecked(parent, false);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DestroyChildTest,
    testing::Values(ChildDestruction{"checked", true, [](GameObject& child) { DestroyObjectChecked(&child, false); }},
                    ChildDestruction{"transformFirst", false,
                                     [](GameObject& child)
                                     {
                                         const int32_t gameObjectID = child.GetInstanceID();
                                         DestroyObjectByInstanceID(child.FindTransform()->GetInstanceID());
                                         DestroyObjectByInstanceID(gameObjectID);
                                     }},
                    ChildDestruction{"gameObjectFirst", false,
                                     [](GameObject& child)
                                     {
                                         const int32_t transformID = child.FindTransform()->GetInstanceID();
                                         DestroyObjectByInstanceID(child.GetInstanceID());
                                         DestroyObjectByInstanceID(transformID);
                                     }}),
    [](const testing::TestParamInfo<ChildDestruction>& info) { return std::string(info.param.name); });

TEST(DestroyChildTest, ChildrenOfATransformDestroyedFirstBecomeRootsWithTreesOfTheirOwn)
{
    GameObject* parent = NewGameObject("Parent");
    GameObject* doomed = NewGameObject("Doomed");
    GameObject* grandchild = NewGameObject("Grandchild");
    ParentTo(*doomed, *parent);
    ParentTo(*grandchild, *doomed);
    Transform& orphan = TransformOf(*grandchild);
    orphan.SetLocalPosition(Vector3f(0.0f, 5.0f, 0.0f));

    DestroyObjectByInstanceID(doomed->FindTransform()->GetInstanceID());
    DestroyObjectByInstanceID(doomed->GetInstanceID());
    EXPECT_EQ(TransformOf(*parent).GetChildrenCount(), 0u);
    EXPECT_EQ(TransformOf(*parent).GetTree()->GetUsedCount(), 1u);
    EXPECT_EQ(orphan.GetParent(), nullptr);
    ASSERT_NE(orphan.GetTree(), TransformOf(*parent).GetTree());
    EXPECT_EQ(orphan.GetNodeIndex(), 0u);
    EXPECT_EQ(orphan.GetTree()->GetUsedCount(), 1u);
    EXPECT_EQ(orphan.GetPosition(), Vector3f(0.0f, 5.0f, 0.0f));
    DestroyObjectChecked(grandchild, false);
    DestroyObjectChecked(parent, false);
}

TEST(DestroyDelayedTest, DestroysTheObjectWhenTheDelayHasPassed)
{
    FakeGameTime time;
    DelayedCallManager* manager = NewTestObject<DelayedCallManager>();
    SetGameManagerByIndex(kDelayedCallManager, manager);
    GameObject* doomed = NewGameObject("Doomed");
    const int32_t id = doomed->GetInstanceID();
    DestroyDelayed(doomed, 1.0f);
    time.now = 0.5;
    manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(IsAlive(id));
    time.now = 1.0;
    manager->Update(kRunDynamicFrameRate);
    EXPECT_FALSE(IsAlive(id));
    SetGameManagerByIndex(kDelayedCallManager, nullptr);
    Object::DestroyAndFree(manager);
}
} // namespace
