#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/tests/FakeHierarchy.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
std::vector<GameObject*> ListOrder(GameObject::ActiveListNode* head)
{
    std::vector<GameObject*> order;
    for (GameObject::ActiveListNode* node = head->next; node != head; node = node->next)
        order.push_back(node->owner);
    return order;
}

bool IsListed(GameObject::ActiveListNode* head, GameObject* gameObject)
{
    for (GameObject* listed : ListOrder(head))
        if (listed == gameObject)
            return true;
    return false;
}

void Detach(GameObject& child)
{
    TestTransform* transform = static_cast<TestTransform*>(child.FindTransform());
    if (transform->father != nullptr)
        std::erase(transform->father->children, transform);
    transform->father = nullptr;
}

TEST(GameObjectComponents, LookupsWalkTheListInOrder)
{
    GameObject* gameObject = NewGameObject("Lookups");
    TestComponent* plain = AddTestComponent<TestComponent>(*gameObject);
    TestDerivedReceiver* derived = AddTestComponent<TestDerivedReceiver>(*gameObject);
    TestReceiver* receiver = AddTestComponent<TestReceiver>(*gameObject);

    Tessaly::Component* transform = gameObject->FindTransform();
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(gameObject->GetComponentOfType(*Tessaly::Component::GetStaticTypeRecord()), transform);
    EXPECT_EQ(gameObject->GetComponentOfType(*TestReceiver::GetStaticTypeRecord()), derived);
    EXPECT_EQ(gameObject->FindComponentOfExactType(*TestReceiver::GetStaticTypeRecord()), receiver);
    const int32_t classes[] = {999, 301};
    EXPECT_EQ(gameObject->FindComponentOfAnyClass(classes, 2), derived);
    EXPECT_EQ(gameObject->CountComponentsOfType(300), 3);
    EXPECT_EQ(gameObject->CountComponentsOfType(999), 0);
    EXPECT_EQ(gameObject->GetComponentIndex(plain), 1);
    EXPECT_EQ(gameObject->GetComponentIndex(nullptr), -1);
    EXPECT_STREQ(receiver->GetName(), "Lookups");
    receiver->SetName("Renamed");
    EXPECT_STREQ(gameObject->GetName(), "Renamed");

    gameObject->SetHideFlags(5);
    EXPECT_EQ(receiver->GetHideFlags(), 5u);
    TestComponent* late = AddTestComponent<TestComponent>(*gameObject);
    EXPECT_EQ(late->GetHideFlags(), 5u);
    DestroyGameObject(gameObject);
}

TEST(GameObjectComponents, DetachedComponentsAndEnabledProperty)
{
    TestComponent* component = NewTestObject<TestComponent>();
    EXPECT_STREQ(component->GetName(), "TestComponent");
    component->SetName("ignored");
    EXPECT_FALSE(component->HasEnabledProperty());
    EXPECT_TRUE(component->GetEnabled());
    LogCapture log;
    component->SetEnabled(false);
    EXPECT_TRUE(log.Contains(
        "Component of class 'TestComponent' does not support SetEnabled calls. Do not call SetEnabled on this class."));
    Object::DestroyAndFree(component);
}

TEST(GameObjectComponents, SupportedMessagesAreTheUnionOfTheComponents)
{
    GameObject* gameObject = NewGameObject("Mask");
    TestComponent* first = NewTestObject<TestComponent>();
    first->mask = 2;
    gameObject->AttachComponent(*first);
    TestComponent* second = NewTestObject<TestComponent>();
    second->mask = 8;
    gameObject->AttachComponent(*second);
    EXPECT_EQ(gameObject->GetSupportedMessages(), 10);
    EXPECT_EQ(first->maskChanges, (std::vector<int32_t>{2, 10}));
    EXPECT_EQ(second->maskChanges, std::vector<int32_t>{10});
    gameObject->RemoveComponentAtIndex(1);
    EXPECT_EQ(gameObject->GetSupportedMessages(), 8);
    Object::DestroyAndFree(first);
    DestroyGameObject(gameObject);
}

TEST(GameObjectActivation, ComponentsAwakenWithTheirGameObject)
{
    GameObject* gameObject = NewGameObject("Inactive", false);
    TestComponent* component = AddTestComponent<TestComponent>(*gameObject);
    EXPECT_EQ(component->awakeModes, std::vector<int>{kDidLoadFromCode});
    EXPECT_FALSE(gameObject->IsActiveInHierarchy());
    EXPECT_FALSE(IsListed(GameObject::GetActiveUntaggedList(), gameObject));

    gameObject->Activate();
    EXPECT_EQ(component->awakeModes, (std::vector<int>{kDidLoadFromCode, kActivateAwakeFromLoad}));
    EXPECT_TRUE(IsListed(GameObject::GetActiveUntaggedList(), gameObject));
    gameObject->Activate();
    EXPECT_EQ(component->awakeModes.size(), 2u);

    TestComponent* late = AddTestComponent<TestComponent>(*gameObject);
    EXPECT_EQ(late->awakeModes, std::vector<int>{kActivateAwakeFromLoad});

    gameObject->SetActive(false);
    EXPECT_EQ(component->deactivations, std::vector<int>{kNormalDeactivate});
    EXPECT_FALSE(gameObject->IsActive());
    EXPECT_FALSE(IsListed(GameObject::GetActiveUntaggedList(), gameObject));
    gameObject->Deactivate(kNormalDeactivate);
    EXPECT_EQ(component->deactivations.size(), 1u);
    EXPECT_EQ(gameObject->GetActivationState(), kGameObjectIdle);
    DestroyGameObject(gameObject);
}

TEST(GameObjectActivation, FollowsTheHierarchyChildrenFirst)
{
    GameObject* parent = NewGameObject("Parent", false);
    GameObject* child = NewGameObject("Child", false);
    TestHierarchy::SetParent(*child, *parent);
    TestComponent* parentComponent = AddTestComponent<TestComponent>(*parent);
    TestComponent* childComponent = AddTestComponent<TestComponent>(*child);

    child->SetActive(true);
    EXPECT_TRUE(child->IsActive());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_EQ(childComponent->awakeModes, std::vector<int>{kDidLoadFromCode});

    FakePersistentManager files;
    parent->SetActive(true);
    EXPECT_TRUE(child->IsActiveInHierarchy());
    EXPECT_EQ(files.awakeCalls, 1);
    EXPECT_EQ(childComponent->awakeModes.back(), kActivateAwakeFromLoad);
    EXPECT_EQ(parentComponent->awakeModes.back(), kActivateAwakeFromLoad);
    // Most recently linked first: the parent is linked after its child.
    const std::vector<GameObject*> order = ListOrder(GameObject::GetActiveUntaggedList());
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], parent);
    EXPECT_EQ(order[1], child);

    parent->Deactivate(kHierarchyDestructionDeactivate);
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(child->IsActive());
    EXPECT_EQ(childComponent->deactivations, std::vector<int>{kHierarchyDestructionDeactivate});
    EXPECT_EQ(parentComponent->deactivations, std::vector<int>{kHierarchyDestructionDeactivate});
    EXPECT_FALSE(IsListed(GameObject::GetActiveUntaggedList(), child));

    Detach(*child);
    DestroyGameObject(child);
    DestroyGameObject(parent);
}

// Reactivates its game object from inside the deactivation walk.
class ReactivatingComponent : public TestComponent
{
public:
    using TestComponent::TestComponent;
    void OnDeactivate(DeactivateOperation operation) override
    {
        TestComponent::OnDeactivate(operation);
        GetGameObject().Activate();
    }
};

TEST(GameObjectActivation, ASecondWalkDuringAWalkIsRefused)
{
    GameObject* gameObject = NewGameObject("Reentrant");
    void* memory = AllocateWithLabel(sizeof(ReactivatingComponent), 16, kMemBaseObject, 0, __FILE__, __LINE__);
    ReactivatingComponent* component = new (memory) ReactivatingComponent(kMemBaseObject, kCreateObjectDefault);
    Object::RegisterNewInstance(component);
    gameObject->AttachComponent(*component);
    LogCapture log;
    gameObject->SetActive(false);
    EXPECT_TRUE(log.Contains("GameObject is already being activated or deactivated."));
    EXPECT_EQ(component->deactivations.size(), 1u);
    EXPECT_EQ(gameObject->GetActivationState(), kGameObjectIdle);
    DestroyGameObject(gameObject);
}

TEST(GameObjectActivation, PersistentGameObjectsAndDestructionAreNeverActive)
{
    GameObject* asset = NewGameObject("Asset", false);
    Object::SetIsPersistent(asset, true);
    asset->SetActive(true);
    EXPECT_FALSE(asset->IsActiveInHierarchy());
    Object::SetIsPersistent(asset, false);
    asset->SetActive(false);

    TestComponent* component = AddTestComponent<TestComponent>(*asset);
    asset->MarkBeingDestroyed();
    EXPECT_EQ(component->removedCount, 1);
    LogCapture log;
    asset->Activate();
    EXPECT_TRUE(log.Contains("GameObjects can not be made active when they are being destroyed."));
    EXPECT_FALSE(asset->IsActive());
    DestroyGameObject(asset);
}

TEST(GameObjectProperties, LayerRangeAndTagLists)
{
    GameObject* gameObject = NewGameObject("Tagged");
    LogCapture log;
    gameObject->SetLayer(7);
    for (uint32_t bad : {32u, static_cast<uint32_t>(-1)})
        gameObject->SetLayer(bad);
    EXPECT_EQ(log.Count("A game object can only be in one layer. The layer needs to be in the range [0...31]"), 2);
    EXPECT_EQ(gameObject->GetLayer(), 7u);

    GameObject* other = NewGameObject("OtherTagged");
    other->SetTag(5);
    EXPECT_TRUE(IsListed(GameObject::GetActiveUntaggedList(), gameObject));
    gameObject->SetTag(5);
    EXPECT_FALSE(IsListed(GameObject::GetActiveUntaggedList(), gameObject));
    EXPECT_EQ(ListOrder(GameObject::GetActiveTaggedList()).front(), gameObject);
    gameObject->ResetToDefaults();
    EXPECT_EQ(gameObject->GetTag(), 0);
    EXPECT_EQ(gameObject->GetLayer(), 0u);

    GameObject* copy = NewGameObject("Copy", false);
    copy->CopyStateFrom(*other);
    EXPECT_STREQ(copy->GetName(), "OtherTagged");
    EXPECT_EQ(copy->GetTag(), 5);
    EXPECT_TRUE(copy->IsActive());
    for (GameObject* g : {gameObject, other, copy})
        DestroyGameObject(g);
}

// The repair pass after loading.
class GameObjectRepair : public testing::Test
{
protected:
    static Tessaly::Component* AddTransform(GameObject& gameObject, int32_t classID)
    {
        Tessaly::Component* transform = static_cast<Tessaly::Component*>(
            Object::Produce(FindTypeByClassID(classID), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject.AttachComponentRaw(*transform);
        return transform;
    }

    void SetUp() override { SetAddComponentUncheckedFunction(&AddTransform); }
    void TearDown() override { SetAddComponentUncheckedFunction(nullptr); }

    // A game object as loading leaves it: entries only, nothing awakened.
    static GameObject* Loaded()
    {
        GameObject* gameObject = NewTestObject<GameObject>();
        gameObject->SetName("Loaded");
        return gameObject;
    }
};

TEST_F(GameObjectRepair, RemovesDuplicateMissingAndForeignEntries)
{
    GameObject* gameObject = Loaded();
    GameObject* owner = Loaded();
    Tessaly::Component* transform = AddTransform(*gameObject, GameObject::kTransformClassID);
    TestComponent* kept = NewTestObject<TestComponent>();
    TestComponent* foreign = NewTestObject<TestComponent>();
    TestComponent* broken = NewTestObject<TestComponent>();
    TestComponent* missing = NewTestObject<TestComponent>();
    gameObject->AttachComponentRaw(*kept);
    gameObject->AttachComponentRaw(*kept);
    gameObject->AttachComponentRaw(*foreign);
    owner->AttachComponentRaw(*foreign);
    gameObject->AttachComponentRaw(*broken);
    broken->SetGameObjectInternal(nullptr);
    gameObject->AttachComponentRaw(*missing);
    {
        ObjectRegistryLock lock;
        Object::Unregister(missing);
    }

    LogCapture log;
    gameObject->CheckConsistency();
    EXPECT_TRUE(log.Contains(
        "Object GameObject (named 'Loaded') has multiple entries of the same TestComponent component. Removing it!"));
    EXPECT_TRUE(log.Contains("Component could not be loaded when loading game object. Cleaning up!"));
    EXPECT_TRUE(log.Contains("Failed to load component (TestComponent)! Removing it!"));
    EXPECT_TRUE(log.Contains("Component (TestComponent) has a broken GameObject reference. Fixing!"));
    EXPECT_FALSE(log.Contains("Transform"));
    ASSERT_EQ(gameObject->GetComponentCount(), 3u);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(0), transform);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(1), kept);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(2), broken);
    EXPECT_EQ(broken->GetGameObjectPtr(), gameObject);
    EXPECT_EQ(foreign->GetHideFlags(), 0x3Du);

    Object::DeleteUnregistered(missing);
    DestroyGameObject(gameObject);
    DestroyGameObject(owner);
}

TEST_F(GameObjectRepair, AddsAMissingTransformAtTheFront)
{
    GameObject* gameObject = Loaded();
    TestComponent* component = NewTestObject<TestComponent>();
    gameObject->AttachComponentRaw(*component);
    LogCapture log;
    gameObject->CheckConsistency();
    EXPECT_TRUE(log.Contains("Transform component could not be found on game object. Adding one!"));
    EXPECT_FALSE(log.Contains("multiple Transform"));
    ASSERT_EQ(gameObject->GetComponentCount(), 2u);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(0), gameObject->FindTransform());
    EXPECT_EQ(&gameObject->GetComponentAtIndex(1), component);
    DestroyGameObject(gameObject);
}

TEST_F(GameObjectRepair, MergesSeveralTransformsIntoOne)
{
    GameObject* gameObject = Loaded();
    TestComponent* component = NewTestObject<TestComponent>();
    gameObject->AttachComponentRaw(*component);
    TestTransform* first = static_cast<TestTransform*>(AddTransform(*gameObject, GameObject::kTransformClassID));
    TestTransform* second = static_cast<TestTransform*>(AddTransform(*gameObject, GameObject::kTransformClassID));
    GameObject* child = NewGameObject("Child", false);
    TestHierarchy::SetParent(*child, *gameObject);
    std::erase(first->children, static_cast<TestTransform*>(child->FindTransform()));
    static_cast<TestTransform*>(child->FindTransform())->father = second;
    second->children.push_back(static_cast<TestTransform*>(child->FindTransform()));
    const int32_t secondID = second->GetInstanceID();

    LogCapture log;
    gameObject->CheckConsistency();
    EXPECT_TRUE(log.Contains("GameObject has multiple Transform components! Merged into single one."));
    ASSERT_EQ(gameObject->GetComponentCount(), 2u);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(0), first);
    EXPECT_EQ(DereferencePPtr(secondID), nullptr);
    ASSERT_EQ(first->children.size(), 1u);
    EXPECT_EQ(first->children[0]->GetGameObjectPtr(), child);

    Detach(*child);
    DestroyGameObject(child);
    DestroyGameObject(gameObject);
}

TEST_F(GameObjectRepair, ARectTransformSurvivesAPlainOneWithItsLocalValues)
{
    for (bool plainAdded : {false, true})
    {
        GameObject* gameObject = Loaded();
        TestTransform* rect = static_cast<TestTransform*>(AddTransform(*gameObject, GameObject::kRectTransformClassID));
        TestTransform* plain = static_cast<TestTransform*>(AddTransform(*gameObject, GameObject::kTransformClassID));
        rect->localValue = 7;
        plain->localValue = 42;
        TestTransform* survivor = plainAdded ? plain : rect;
        EXPECT_FALSE(gameObject->EnsureTransform(plainAdded, false));
        ASSERT_EQ(gameObject->GetComponentCount(), 1u) << plainAdded;
        EXPECT_EQ(&gameObject->GetComponentAtIndex(0), survivor) << plainAdded;
        // The survivor takes the other's place together with the other's local values.
        EXPECT_EQ(survivor->localValue, plainAdded ? 7 : 42) << plainAdded;
        DestroyGameObject(gameObject);
    }
}

TEST_F(GameObjectRepair, PersistentGameObjectsKeepTheirTransforms)
{
    GameObject* gameObject = Loaded();
    AddTransform(*gameObject, GameObject::kTransformClassID);
    AddTransform(*gameObject, GameObject::kTransformClassID);
    Object::SetIsPersistent(gameObject, true);
    LogCapture log;
    gameObject->CheckConsistency();
    EXPECT_TRUE(
        log.Contains("Prefab has multiple Transform components! Removing them automatically would not be safe."));
    EXPECT_EQ(gameObject->GetComponentCount(), 2u);
    Object::SetIsPersistent(gameObject, false);
    DestroyGameObject(gameObject);
}

TEST_F(GameObjectRepair, AComponentMissingFromItsGameObjectIsAttached)
{
    GameObject* gameObject = NewGameObject("Owner");
    TestComponent* component = NewTestObject<TestComponent>();
    component->SetGameObjectInternal(gameObject);
    LogCapture log;
    component->CheckConsistency();
    EXPECT_TRUE(log.Contains("CheckConsistency: GameObject does not reference component TestComponent. Fixing."));
    EXPECT_EQ(gameObject->GetComponentIndex(component), 1);
    component->CheckConsistency();
    EXPECT_EQ(gameObject->GetComponentCount(), 2u);
    DestroyGameObject(gameObject);
}

// Loads that run no consistency check (assets, prefabs) awake their game objects as read: a component
// listed again would be destroyed twice with its game object, so the later entries go at the awake.
TEST_F(GameObjectRepair, AwakeDropsAComponentListedAgain)
{
    GameObject* gameObject = Loaded();
    Tessaly::Component* transform = AddTransform(*gameObject, GameObject::kTransformClassID);
    TestComponent* listedTwice = NewTestObject<TestComponent>();
    TestComponent* other = NewTestObject<TestComponent>();
    gameObject->AttachComponentRaw(*listedTwice);
    gameObject->AttachComponentRaw(*other);
    gameObject->AttachComponentRaw(*listedTwice);
    gameObject->AttachComponentRaw(*listedTwice);

    LogCapture log;
    gameObject->AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_EQ(log.Count("Object GameObject (named 'Loaded') has multiple entries of the same TestComponent "
                        "component. Removing it!"),
              2);
    ASSERT_EQ(gameObject->GetComponentCount(), 3u);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(0), transform);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(1), listedTwice);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(2), other);
    DestroyGameObject(gameObject);
}

// Until its repair a loaded game object may list a reference that resolved to nothing; a component's
// own repair attaches it again meanwhile, and the walks that follow skip the empty entry.
TEST_F(GameObjectRepair, AComponentAttachedBeforeTheRepairSkipsAnEntryOfNothing)
{
    GameObject* stored = Loaded();
    stored->AttachComponentRaw(*NewTestObject<TestComponent>());
    const objecttransfertests::Bytes bytes = objecttransfertests::Write(*stored);
    DestroyGameObject(stored);
    GameObject* gameObject = Loaded();
    objecttransfertests::Read(*gameObject, bytes, false);
    ASSERT_EQ(gameObject->GetComponentCount(), 1u);
    TestReceiver* receiver = NewTestObject<TestReceiver>();
    receiver->SetGameObjectInternal(gameObject);

    LogCapture log;
    receiver->CheckConsistency();
    EXPECT_EQ(log.Count("CheckConsistency: GameObject does not reference component TestReceiver. Fixing."), 1);
    gameObject->SetHideFlags(0);
    gameObject->SetLayer(2);
    EXPECT_FALSE(gameObject->WillHandleMessage(kOnTransformChanged));
    gameObject->CheckConsistency();
    ASSERT_EQ(gameObject->GetComponentCount(), 2u);
    EXPECT_EQ(gameObject->GetComponentIndex(receiver), 1);
    DestroyGameObject(gameObject);
}
} // namespace
