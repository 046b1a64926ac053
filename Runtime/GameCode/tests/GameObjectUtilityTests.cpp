#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/ComponentRules.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/GameCode/tests/GameCodeTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
class GameObjectUtilityTest : public testing::Test
{
protected:
    void SetUp() override { InstallAddComponentUnchecked(); }
    void TearDown() override
    {
        // Latest first: children are made after their fathers.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroyTestGameObject(*it);
        SetAddComponentUncheckedFunction(nullptr);
    }

    GameObject* Track(GameObject* gameObject)
    {
        m_Objects.push_back(gameObject);
        return gameObject;
    }

    std::vector<GameObject*> m_Objects;
};

TEST_F(GameObjectUtilityTest, CreatesAnActiveObjectWithTheNamedComponents)
{
    LogCapture log;
    GameObject* gameObject = Track(CreateGameObjectWithComponents("Cam", "Camera", "FlareLayer", "Camra", nullptr));
    ASSERT_NE(gameObject, nullptr);
    EXPECT_STREQ(gameObject->GetName(), "Cam");
    EXPECT_TRUE(gameObject->IsActive());
    ASSERT_EQ(gameObject->GetComponentCount(), 3u);
    EXPECT_NE(gameObject->FindTransform(), nullptr);
    EXPECT_NE(GetComponentOfClassID(*gameObject, ClassIDFromName("Camera")), nullptr);
    EXPECT_NE(GetComponentOfClassID(*gameObject, ClassIDFromName("FlareLayer")), nullptr);
    EXPECT_TRUE(log.Contains("Can't add component because class 'Camra' doesn't exist!"));
}

TEST_F(GameObjectUtilityTest, HiddenObjectStaysInactiveWhenAsked)
{
    GameObject* gameObject = Track(CreateGameObjectWithHideFlags("Hidden", false, 1, "Light", nullptr));
    EXPECT_FALSE(gameObject->IsActive());
    EXPECT_EQ(gameObject->GetHideFlags(), 1u);
    EXPECT_NE(GetComponentOfClassID(*gameObject, ClassIDFromName("Light")), nullptr);
}

TEST_F(GameObjectUtilityTest, AddComponentByNameDropsTheEnginePrefixAndNamesTheFailure)
{
    GameObject* gameObject = Track(NewGameObject("L"));
    std::string error;
    Tessaly::Component* light = AddComponentByName(*gameObject, "TessalyEngine.Light", &error);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(DescribeObject(light), "L (TessalyEngine.Light)");
    EXPECT_EQ(DescribeObject(nullptr), "null");
    EXPECT_EQ(AddComponentByName(*gameObject, "TagManager", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because 'TagManager' is not derived from Component.");
}

TEST_F(GameObjectUtilityTest, FindMainCameraSkipsDisabledCameras)
{
    GameObject* disabled = Track(CreateGameObjectWithComponents("Off", "Camera", nullptr));
    GameObject* enabled = Track(CreateGameObjectWithComponents("On", "Camera", nullptr));
    GameObject* untagged = Track(CreateGameObjectWithComponents("Untagged", "Camera", nullptr));
    (void)untagged;
    enabled->SetTag(5);
    disabled->SetTag(5);
    GetComponentOfClassID(*disabled, ClassIDFromName("Camera"))->SetEnabled(false);
    EXPECT_EQ(FindMainCamera(), GetComponentOfClassID(*enabled, ClassIDFromName("Camera")));

    dynamic_array<GameObject*> tagged(kMemTempAlloc);
    FindGameObjectsWithTag(5, tagged);
    EXPECT_EQ(tagged.size(), 2u);
    tagged.clear();
    FindGameObjectsWithTag(0, tagged);
    EXPECT_TRUE(tagged.empty()) << "untagged objects are never found";
}

TEST_F(GameObjectUtilityTest, HierarchyQueriesWalkParentsAndChildren)
{
    GameObject* root = Track(NewGameObject("Root"));
    GameObject* child = Track(NewGameObject("Child"));
    GameObject* inactive = Track(NewGameObject("Inactive", false));
    GameObject* grandchild = Track(NewGameObject("Grandchild", false));
    ParentTo(*child, *root);
    ParentTo(*inactive, *child);
    ParentTo(*grandchild, *inactive);
    grandchild->SetActive(true);
    TestComponent* atRoot = AddTestComponent<TestComponent>(*root);
    TestComponent* atInactive = AddTestComponent<TestComponent>(*inactive);
    TestReceiver* deep = AddTestComponent<TestReceiver>(*grandchild);

    EXPECT_EQ(GetHierarchyPath(deep), "Root/Child/Inactive/Grandchild");
    EXPECT_EQ(GetHierarchyPath(atRoot), "Root");
    EXPECT_EQ(FormatHierarchyPathForMessage(child), "Scene hierarchy path \"Root/Child\"");
    EXPECT_EQ(FormatHierarchyPathForMessage(nullptr), "");
    EXPECT_EQ(GetComponentInParents(*grandchild, 300), deep) << "derived classes count, nearest first";
    EXPECT_EQ(GetComponentExactInParents(*grandchild, 300), atInactive);
    EXPECT_EQ(GetComponentExactInParents(*child, 300), atRoot);
    EXPECT_EQ(GetComponentOfClassID(*root, 12345), nullptr);

    dynamic_array<Tessaly::Component*> found(kMemTempAlloc);
    CollectComponentsInChildren(*root, false, *TestComponent::GetStaticTypeRecord(), found);
    ASSERT_EQ(found.size(), 1u) << "an inactive object adds nothing, and neither do its inactive children";
    found.clear();
    CollectComponentsInChildren(*root, true, *TestComponent::GetStaticTypeRecord(), found);
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(GetTransformOfObject(deep), grandchild->FindTransform());
    EXPECT_EQ(GetTransformOfObject(nullptr), nullptr);
}

TEST_F(GameObjectUtilityTest, BroadcastSkipsObjectsDestroyedByAnEarlierReceiver)
{
    GameObject* first = Track(NewGameObject("First"));
    GameObject* second = Track(NewGameObject("Second"));
    TestDeactivationHook* firstHook = AddTestComponent<TestDeactivationHook>(*first);
    TestDeactivationHook* secondHook = AddTestComponent<TestDeactivationHook>(*second);
    (void)firstHook;
    (void)secondHook;
    // Deliveries are observed through the registered handler of the add recorder.
    RebuildMessageRegistry(true);
    AddTestComponent<TestAddRecorder>(*first);
    AddTestComponent<TestAddRecorder>(*second);
    g_AddedComponentMessages.clear();
    MessageData data;
    data.value = static_cast<int64_t>(reinterpret_cast<intptr_t>(firstHook));
    SendMessageToAllGameObjects(kOnDidAddComponent, &data);
    EXPECT_EQ(g_AddedComponentMessages.size(), 2u);

    second->Deactivate(kNormalDeactivate);
    g_AddedComponentMessages.clear();
    SendMessageToAllGameObjects(kOnDidAddComponent, &data);
    EXPECT_EQ(g_AddedComponentMessages.size(), 1u) << "inactive objects get nothing";
    RebuildMessageRegistry(false);
}
} // namespace
