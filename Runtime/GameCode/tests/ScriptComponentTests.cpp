// Script components against a fake scripting bridge: the script checks of adding, the bridge's part
// in removing, destroying and describing them.
#include <gtest/gtest.h>

#include <map>

#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/ComponentRules.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/ScriptComponentBridge.h"
#include "Runtime/GameCode/tests/GameCodeTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
struct FakeManagedClass
{
    explicit FakeManagedClass(std::string className, std::string classNamespace = "Game")
        : name(std::move(className)), nameSpace(std::move(classNamespace))
    {
    }

    std::string name;
    std::string nameSpace;
    FakeManagedClass* base = nullptr;
    bool hasScript = true;
    int32_t status = 0;
    bool isEditorScript = false;
    FakeManagedClass* disallowMultipleOwner = nullptr;
    std::vector<void*> required;
};

class FakeScriptBridge : public ScriptComponentBridge
{
public:
    Object* GetScriptForManagedClass(void* managedClass) override
    {
        // Any live object stands for the script asset; the rules only test it for null.
        return Class(managedClass)->hasScript ? m_ScriptAsset : nullptr;
    }
    bool FindScriptFacts(void* managedClass, ScriptFacts& facts) override
    {
        const FakeManagedClass* fake = Class(managedClass);
        if (!fake->hasScript)
            return false;
        facts.status = fake->status;
        facts.isEditorScript = fake->isEditorScript;
        facts.name = fake->name;
        return true;
    }
    void* GetDisallowMultipleOwner(void* managedClass) override { return Class(managedClass)->disallowMultipleOwner; }
    std::vector<void*> GetRequiredComponentTypes(void* managedClass) override { return Class(managedClass)->required; }
    bool ManagedClassIsSubclassOf(void* managedClass, void* baseClass) override
    {
        for (FakeManagedClass* fake = Class(managedClass); fake != nullptr; fake = fake->base)
            if (fake == baseClass)
                return true;
        return false;
    }
    std::string ManagedClassGetName(void* managedClass) override { return Class(managedClass)->name; }
    std::string ManagedClassGetNamespace(void* managedClass) override { return Class(managedClass)->nameSpace; }
    void* GetManagedClassOfEngineClass(int32_t classID) override
    {
        auto found = engineTypes.find(classID);
        return found != engineTypes.end() ? found->second : nullptr;
    }
    void* GetScriptClassOfComponent(Tessaly::Component& component) override
    {
        auto found = m_Bound.find(component.GetInstanceID());
        return found != m_Bound.end() ? found->second : nullptr;
    }
    void SetScript(Tessaly::Component& component, Object*, void* managedClass) override
    {
        m_Bound[component.GetInstanceID()] = Class(managedClass);
        if (managedClass == destroyingClass)
            DestroyObjectChecked(&component, true);
    }
    bool HasRemovalNotificationRun(Tessaly::Component& component) override
    {
        return removed.count(component.GetInstanceID()) != 0;
    }

    void SetScriptAsset(Object* asset) { m_ScriptAsset = asset; }

    std::map<int32_t, void*> engineTypes;
    std::map<int32_t, bool> removed;
    void* destroyingClass = nullptr;

private:
    static FakeManagedClass* Class(void* managedClass) { return static_cast<FakeManagedClass*>(managedClass); }

    Object* m_ScriptAsset = nullptr;
    std::map<int32_t, FakeManagedClass*> m_Bound;
};

class ScriptComponentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RebuildMessageRegistry(false);
        InstallAddComponentUnchecked();
        m_Asset = NewGameObject("ScriptAsset");
        m_Bridge.SetScriptAsset(m_Asset);
        m_Bridge.engineTypes[ClassIDFromName("Camera")] = &m_CameraType;
        SetScriptComponentBridge(&m_Bridge);
        m_Object = NewGameObject("Player");
    }
    void TearDown() override
    {
        SetScriptComponentBridge(nullptr);
        DestroyTestGameObject(m_Object);
        DestroyTestGameObject(m_Asset);
        SetAddComponentUncheckedFunction(nullptr);
        RebuildMessageRegistry(false);
    }

    Tessaly::Component* AddScript(FakeManagedClass& managedClass, std::string* error = nullptr)
    {
        return AddComponentWithRequirements(*m_Object, kPravixBehaviourClassID, &managedClass, error);
    }

    std::vector<std::string> ComponentNames()
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < m_Object->GetComponentCount(); i++)
        {
            Tessaly::Component& component = m_Object->GetComponentAtIndex(i);
            void* scriptClass = m_Bridge.GetScriptClassOfComponent(component);
            names.push_back(scriptClass != nullptr ? m_Bridge.ManagedClassGetName(scriptClass)
                                                   : std::string(component.GetClassName()));
        }
        return names;
    }

    FakeScriptBridge m_Bridge;
    FakeManagedClass m_CameraType{"Camera", "TessalyEngine"};
    GameObject* m_Asset = nullptr;
    GameObject* m_Object = nullptr;
};

struct StatusCase
{
    int32_t status;
    bool isEditorScript;
    const char* message;
};

class ScriptStatusTest : public ScriptComponentTest, public testing::WithParamInterface<StatusCase>
{
};

TEST_P(ScriptStatusTest, RefusesAScriptWhoseStatusIsNotABehaviour)
{
    FakeManagedClass mover{"Mover"};
    mover.status = GetParam().status;
    mover.isEditorScript = GetParam().isEditorScript;
    std::string error;
    EXPECT_EQ(AddScript(mover, &error), nullptr);
    EXPECT_EQ(error, GetParam().message);
    EXPECT_EQ(ComponentNames(), std::vector<std::string>{"Transform"});
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ScriptStatusTest,
    testing::Values(
        StatusCase{-3, true,
                   "Can't add script behaviour Mover. The scripts file name does not match the name of the class "
                   "defined in the script!"},
        StatusCase{-5, true,
                   "Can't add script behaviour Mover because it is an editor script. To attach a script it needs to be "
                   "outside the 'Editor' folder."},
        StatusCase{-5, false, "Can't add script behaviour Mover. The script can't be an interface!"},
        StatusCase{-4, false, "Can't add script behaviour Mover. The script class can't be abstract!"},
        StatusCase{-1, false,
                   "Script Mover has not finished compilation yet. Please wait until compilation of the script has "
                   "finished and try again."},
        StatusCase{-6, false, "Can't add script behaviour Mover. Generic PravixBehaviours are not supported!"},
        StatusCase{1, false, "Can't add script behaviour Mover. The script needs to derive from PravixBehaviour!"}));

TEST_F(ScriptComponentTest, ScriptsMayRepeatUnlessAClassAllowsOnlyOne)
{
    FakeManagedClass mover{"Mover"};
    ASSERT_NE(AddScript(mover), nullptr);
    ASSERT_NE(AddScript(mover), nullptr);

    FakeManagedClass controller{"Controller"};
    controller.disallowMultipleOwner = &controller;
    FakeManagedClass fastController{"FastController"};
    fastController.base = &controller;
    fastController.disallowMultipleOwner = &controller;
    ASSERT_NE(AddScript(fastController), nullptr);

    std::string error;
    EXPECT_EQ(AddScript(controller, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'Controller' to Player because a 'FastController' is already added to the game "
                     "object!\nA GameObject can only contain one 'Controller' component.");
    EXPECT_EQ(AddScript(fastController, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'FastController' to Player because a 'FastController' is already added to the game "
                     "object!\nA GameObject can only contain one 'Controller' component.");

    FakeManagedClass singleton{"Singleton"};
    singleton.disallowMultipleOwner = &singleton;
    ASSERT_NE(AddScript(singleton), nullptr);
    EXPECT_EQ(AddScript(singleton, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'Singleton' to Player because a 'Singleton' is already added to the game object!");
    EXPECT_EQ(ComponentNames(),
              (std::vector<std::string>{"Transform", "Mover", "Mover", "FastController", "Singleton"}));
}

TEST_F(ScriptComponentTest, RequiredTypesAreAddedFirstAndSatisfiedOnce)
{
    FakeManagedClass health{"Health"};
    FakeManagedClass unscripted{"Helper"};
    unscripted.hasScript = false;
    FakeManagedClass player{"PlayerController"};
    player.required = {&m_CameraType, &health, &unscripted};

    Tessaly::Component* added = AddScript(player);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(m_Bridge.GetScriptClassOfComponent(*added), &player);
    // The type without a script is skipped.
    EXPECT_EQ(ComponentNames(), (std::vector<std::string>{"Transform", "Camera", "Health", "PlayerController"}));

    // Both requirements are met by what the object holds now.
    ASSERT_NE(AddScript(player), nullptr);
    EXPECT_EQ(ComponentNames(),
              (std::vector<std::string>{"Transform", "Camera", "Health", "PlayerController", "PlayerController"}));
}

TEST_F(ScriptComponentTest, ARequiredScriptThatFailsFailsTheWholeAdd)
{
    FakeManagedClass broken{"Broken"};
    broken.status = -4;
    FakeManagedClass user{"User"};
    user.required = {&broken};
    std::string error;
    EXPECT_EQ(AddScript(user, &error), nullptr);
    EXPECT_EQ(error, "Can't add script behaviour Broken. The script class can't be abstract!");
    EXPECT_EQ(ComponentNames(), std::vector<std::string>{"Transform"});
}

TEST_F(ScriptComponentTest, AComponentDestroyedWhileItsScriptIsBoundIsNotReturned)
{
    FakeManagedClass suicidal{"Suicidal"};
    m_Bridge.destroyingClass = &suicidal;
    EXPECT_EQ(AddScript(suicidal), nullptr);
    EXPECT_EQ(ComponentNames(), std::vector<std::string>{"Transform"});
}

TEST_F(ScriptComponentTest, DescribesAScriptByItsFullClassName)
{
    FakeManagedClass mover{"Mover"};
    Tessaly::Component* script = AddScript(mover);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(DescribeObject(script), "Player (Game.Mover)");
}

TEST_F(ScriptComponentTest, DestroyingAScriptWhoseRemovalRanIsRefused)
{
    FakeManagedClass mover{"Mover"};
    Tessaly::Component* script = AddScript(mover);
    ASSERT_NE(script, nullptr);
    m_Bridge.removed[script->GetInstanceID()] = true;
    LogCapture log;
    DestroyObjectChecked(script, false);
    EXPECT_TRUE(log.Contains("Destroying object multiple times. Don't use DestroyImmediate on the same object in "
                             "OnDisable or OnDestroy."));
    EXPECT_EQ(ComponentNames(), (std::vector<std::string>{"Transform", "Mover"}));
    m_Bridge.removed.clear();
}
} // namespace
