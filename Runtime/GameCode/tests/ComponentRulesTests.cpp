#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/ComponentRules.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/tests/GameCodeTestSupport.h"

namespace
{
class ComponentRulesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RebuildMessageRegistry(true);
        InstallAddComponentUnchecked();
        m_Object = NewGameObject("Holder");
        g_AddedComponentMessages.clear();
    }
    void TearDown() override
    {
        DestroyTestGameObject(m_Object);
        SetAddComponentUncheckedFunction(nullptr);
        RebuildMessageRegistry(false);
    }

    Tessaly::Component* Add(const char* className, std::string* error = nullptr)
    {
        return AddComponentWithRequirements(*m_Object, ClassIDFromName(className), nullptr, error);
    }

    std::vector<std::string> ComponentClasses() const
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < m_Object->GetComponentCount(); i++)
            names.push_back(m_Object->GetComponentAtIndex(i).GetClassName());
        return names;
    }

    GameObject* m_Object = nullptr;
};

TEST_F(ComponentRulesTest, RequiredComponentIsAddedFirstAndTheRequestedOneReturned)
{
    AddTestComponent<TestAddRecorder>(*m_Object);
    Tessaly::Component* flare = Add("FlareLayer");
    ASSERT_NE(flare, nullptr);
    EXPECT_STREQ(flare->GetClassName(), "FlareLayer");
    EXPECT_EQ(ComponentClasses(), (std::vector<std::string>{"Transform", "TestAddRecorder", "Camera", "FlareLayer"}));
    EXPECT_EQ(g_AddedComponentMessages, (std::vector<std::string>{"Camera", "FlareLayer"}));
    TestFlareLayer* added = static_cast<TestFlareLayer*>(flare);
    EXPECT_TRUE(added->IsActiveAndEnabled()) << "awakened after it was added";
}

TEST_F(ComponentRulesTest, ComponentDestroyedByAnAddListenerIsNotAwakenedAfterwards)
{
    AddTestComponent<TestAddRecorder>(*m_Object);
    g_DestroyAddedComponents = true;
    Tessaly::Component* light = Add("Light");
    g_DestroyAddedComponents = false;
    EXPECT_EQ(light, nullptr);
    EXPECT_EQ(GetComponentOfClassID(*m_Object, ClassIDFromName("Light")), nullptr);
}

struct RefusalCase
{
    const char* existing;
    const char* added;
    const char* message;
};

class ComponentRefusalTest : public ComponentRulesTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(ComponentRefusalTest, RefusesWithTheRuleText)
{
    const RefusalCase& refusal = GetParam();
    if (refusal.existing != nullptr)
    {
        ASSERT_NE(Add(refusal.existing), nullptr);
    }
    const size_t before = m_Object->GetComponentCount();
    std::string error;
    EXPECT_EQ(Add(refusal.added, &error), nullptr);
    EXPECT_EQ(error, refusal.message);
    EXPECT_EQ(m_Object->GetComponentCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ComponentRefusalTest,
    testing::Values(
        RefusalCase{
            "Camera", "Camera",
            "Can't add component 'Camera' to Holder because such a component is already added to the game object!"},
        RefusalCase{"BoxCollider", "Rigidbody2D",
                    "Can't add component 'Rigidbody2D' to Holder because it conflicts with the existing 'BoxCollider' "
                    "derived component!"},
        RefusalCase{"MeshFilter", "SpriteRenderer",
                    "Can't add component 'SpriteRenderer' to Holder because it conflicts with the existing "
                    "'MeshFilter' derived component!"},
        RefusalCase{"SpriteRenderer", "MeshFilter",
                    "Can't add component 'MeshFilter' to Holder because it conflicts with the existing "
                    "'SpriteRenderer' derived component!"},
        RefusalCase{nullptr, "Collider",
                    "Cannot add component of type 'Collider' because it is abstract. Add component of type that is "
                    "derived from 'Collider' "
                    "instead."},
        RefusalCase{nullptr, "GameObject", "Can't add component because 'GameObject' is not derived from Component."},
        RefusalCase{nullptr, "AudioFilter",
                    "Adding component failed. Add required component of type 'AudioSource' to the game object 'Holder' "
                    "first."}));

TEST_F(ComponentRulesTest, MultipleAllowedClassesMayRepeat)
{
    ASSERT_NE(Add("AudioSource"), nullptr);
    ASSERT_NE(Add("AudioSource"), nullptr);
    ASSERT_NE(Add("BoxCollider"), nullptr);
    EXPECT_NE(Add("BoxCollider"), nullptr);
    EXPECT_EQ(m_Object->CountComponentsOfType(ClassIDFromName("AudioSource")), 2);
}

TEST_F(ComponentRulesTest, ObjectBeingDestroyedTakesNothing)
{
    m_Object->MarkBeingDestroyed();
    std::string error;
    EXPECT_EQ(Add("Light", &error), nullptr);
    EXPECT_EQ(error, "Can't add component to object that is being destroyed.");
}

TEST_F(ComponentRulesTest, RuleTablesFollowTheClassHierarchy)
{
    // Rows name a class and reach every class derived from it; a registered class lists its own twice.
    const dynamic_array<int32_t>& boxConflicts = GetConflictingComponentClasses(ClassIDFromName("BoxCollider"));
    EXPECT_EQ(std::count(boxConflicts.begin(), boxConflicts.end(), ClassIDFromName("Rigidbody2D")), 1);
    const dynamic_array<int32_t>& colliderConflicts = GetConflictingComponentClasses(ClassIDFromName("Collider"));
    EXPECT_EQ(std::count(colliderConflicts.begin(), colliderConflicts.end(), ClassIDFromName("Rigidbody2D")), 2);
    EXPECT_TRUE(IsMultipleComponentAllowed(ClassIDFromName("BoxCollider2D")));
    EXPECT_FALSE(IsMultipleComponentAllowed(ClassIDFromName("Collider2D"))) << "membership is on the exact class";
    EXPECT_TRUE(IsClassIdDerivedFrom(ClassIDFromName("MeshRenderer"), ClassIDFromName("Renderer")));
    EXPECT_FALSE(IsClassIdDerivedFrom(ClassIDFromName("Renderer"), ClassIDFromName("MeshRenderer")));
}

TEST_F(ComponentRulesTest, RemovalIsRefusedForTransformsAndDependedOnComponents)
{
    Tessaly::Component* flare = Add("FlareLayer");
    ASSERT_NE(flare, nullptr);
    Tessaly::Component* camera = GetComponentOfClassID(*m_Object, ClassIDFromName("Camera"));
    std::string error;
    EXPECT_FALSE(CanRemoveComponent(*camera, &error));
    EXPECT_EQ(error, "Can't remove Camera because FlareLayer depends on it");
    EXPECT_FALSE(CanRemoveComponent(*m_Object->FindTransform(), &error));
    EXPECT_EQ(error, "Can't destroy Transform component of 'Holder'. If you want to destroy the game object, please "
                     "call 'Destroy' on the "
                     "game object instead. Destroying the transform component is not allowed.");
    EXPECT_TRUE(CanRemoveComponent(*flare, &error));
    EXPECT_EQ(error, "");

    TestComponent* loose = NewTestObject<TestComponent>();
    EXPECT_FALSE(CanRemoveComponent(*loose, &error)) << "a component on no game object";
    Object::DestroyAndFree(loose);
}

TEST_F(ComponentRulesTest, UncheckedAddGivesAMissingTransform)
{
    GameObject* bare = NewTestObject<GameObject>();
    Tessaly::Component* transform = AddComponentUnchecked(*bare, GameObject::kTransformClassID);
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(bare->FindTransform(), transform);
    DestroyTestGameObject(bare);
}
} // namespace
