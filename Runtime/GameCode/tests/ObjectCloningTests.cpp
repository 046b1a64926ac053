#include <gtest/gtest.h>

#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/ObjectCloning.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/GameCode/tests/GameCodeTestSupport.h"
#include "Runtime/Transform/Transform.h"

namespace
{
TEST(ObjectCloningTest, StandAloneObjectIsCopiedWithItsDataAndAwakened)
{
    TestReferenceHolder* asset = NewTestObject<TestReferenceHolder>();
    TestComponent* outside = NewTestObject<TestComponent>();
    asset->value = 42;
    asset->target = outside;
    asset->SetHideFlags(1);

    Object* result = CloneObject(*asset);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetTypeRecord(), TestReferenceHolder::GetStaticTypeRecord());
    TestReferenceHolder* copy = static_cast<TestReferenceHolder*>(result);
    EXPECT_NE(copy, asset);
    EXPECT_EQ(copy->value, 42);
    EXPECT_EQ(copy->target, outside) << "a reference outside the copied set stays";
    EXPECT_EQ(copy->GetHideFlags(), 0u);
    EXPECT_EQ(copy->awakeModes, std::vector<int>{kInstantiateOrCreateFromCodeAwakeFromLoad});

    Object::DestroyAndFree(copy);
    Object::DestroyAndFree(asset);
    Object::DestroyAndFree(outside);
}

TEST(ObjectCloningTest, SelfReferenceOfAStandAloneObjectPointsAtTheCopy)
{
    TestReferenceHolder* asset = NewTestObject<TestReferenceHolder>();
    asset->target = asset;
    TestReferenceHolder* copy = static_cast<TestReferenceHolder*>(CloneObject(*asset));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->target, copy);
    Object::DestroyAndFree(copy);
    Object::DestroyAndFree(asset);
}

// The hierarchy copy works on the engine's own transforms.
class HierarchyCloningTest : public testing::Test
{
protected:
    static GameObject* NewWithTransform(const char* name)
    {
        return CreateGameObjectWithComponents(name, "Transform", nullptr);
    }
};

TEST_F(HierarchyCloningTest, GameObjectCopyKeepsTheSubtreeAndRemapsReferencesInside)
{
    GameObject* enemy = NewWithTransform("Enemy");
    GameObject* weapon = NewWithTransform("Weapon");
    static_cast<Transform*>(weapon->FindTransform())->SetParent(static_cast<Transform*>(enemy->FindTransform()), 0);
    TestReferenceHolder* holder = AddTestComponent<TestReferenceHolder>(*enemy);
    TestReferenceHolder* inner = AddTestComponent<TestReferenceHolder>(*weapon);
    TestComponent* asset = NewTestObject<TestComponent>();
    holder->target = inner;
    inner->target = asset;

    GameObject* copy = static_cast<GameObject*>(CloneObject(*enemy));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName(), "Enemy(Clone)");
    Transform* copyRoot = static_cast<Transform*>(copy->FindTransform());
    ASSERT_EQ(copyRoot->GetChildrenCount(), 1u);
    GameObject& copiedWeapon = copyRoot->GetChild(0).GetGameObject();
    EXPECT_STREQ(copiedWeapon.GetName(), "Weapon");
    EXPECT_NE(&copiedWeapon, weapon);
    TestReferenceHolder* copiedHolder = static_cast<TestReferenceHolder*>(GetComponentExactClass(*copy, 333));
    TestReferenceHolder* copiedInner = static_cast<TestReferenceHolder*>(GetComponentExactClass(copiedWeapon, 333));
    ASSERT_NE(copiedHolder, nullptr);
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(copiedHolder->target, copiedInner);
    EXPECT_EQ(copiedInner->target, asset);
    EXPECT_EQ(copiedInner->GetGameObjectPtr(), &copiedWeapon);

    GameObject* again = static_cast<GameObject*>(CloneObject(*copy));
    EXPECT_STREQ(again->GetName(), "Enemy(Clone)(Clone)");

    for (GameObject* root : {again, copy, enemy})
        DestroyObjectChecked(root, false);
    Object::DestroyAndFree(asset);
}

TEST_F(HierarchyCloningTest, CopyUnderAParentBecomesItsLastChildAndKeepsWorldPose)
{
    GameObject* parent = NewWithTransform("Parent");
    GameObject* sibling = NewWithTransform("Sibling");
    GameObject* source = NewWithTransform("Source");
    Transform* parentTransform = static_cast<Transform*>(parent->FindTransform());
    static_cast<Transform*>(sibling->FindTransform())->SetParent(parentTransform, 0);
    parentTransform->SetPosition(Vector3f(10, 0, 0));
    static_cast<Transform*>(source->FindTransform())->SetPosition(Vector3f(1, 2, 3));

    TestComponent* component = AddTestComponent<TestComponent>(*source);
    Object* result = CloneObjectWithParent(*component, *parentTransform, true);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetTypeRecord(), TestComponent::GetStaticTypeRecord()) << "cloning a component returns its copy";
    ASSERT_EQ(parentTransform->GetChildrenCount(), 2u);
    Transform& copied = parentTransform->GetChild(1);
    EXPECT_EQ(&copied.GetGameObject(), static_cast<Tessaly::Component*>(result)->GetGameObjectPtr());
    const Vector3f local = copied.GetLocalPosition();
    EXPECT_FLOAT_EQ(local.x, -9.0f);
    EXPECT_FLOAT_EQ(local.y, 2.0f);
    EXPECT_FLOAT_EQ(local.z, 3.0f);
    EXPECT_EQ(parentTransform->GetTree()->subtreeSizes[parentTransform->GetNodeIndex()], 3u);

    DestroyObjectChecked(parent, false);
    DestroyObjectChecked(source, false);
}
} // namespace
