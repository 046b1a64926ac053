#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/ComponentRules.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/RenderObjectCallbacks.h"
#include "Runtime/GameCode/ScriptComponentBridge.h"
#include "Runtime/GameCode/ScriptImageFilterHost.h"
#include "Runtime/IMGUI/Events/GUIEventProcessor.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/tests/TestScripts.h"
#include "Runtime/Scripting/tests/support/ScriptComponentTestSupport.h"
#include "Runtime/Serialize/PersistentScriptingService.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace
{
using PravixBehaviourBinding = ScriptComponentTest;

TEST_F(PravixBehaviourBinding, AScriptComponentOwnsExactlyOneInstanceBoundBothWays)
{
    PravixScript& script = NewScript("Game", "Mover");
    PravixBehaviour& behaviour = AddBehaviour(NewGameObject("Player"));
    const int constructedBefore = Game::Mover::s_Constructed;

    behaviour.SetScript(script.GetInstanceID(), nullptr);
    behaviour.SetScript(script.GetInstanceID(), nullptr);

    EXPECT_EQ(1, Game::Mover::s_Constructed - constructedBefore) << "assigning the same script again binds nothing";
    ManagedObjectPtr instance = behaviour.GetInstance();
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(Game::Mover::StaticClass(), ManagedObjectGetClass(instance));
    EXPECT_EQ(&behaviour, ManagedObjectGetNative(instance));
    EXPECT_EQ(instance, GetOrCreateManagedWrapper(&behaviour));
    EXPECT_EQ(behaviour.GetInstanceID(), ManagedObjectInstanceID(instance));
    EXPECT_EQ(script.GetScriptCache(), behaviour.GetScriptCache()) << "the class's one record is shared";
    ASSERT_NE(nullptr, behaviour.GetMethods());
    EXPECT_TRUE(behaviour.GetMethods()[kUpdateSlot]);
    EXPECT_EQ("Game.Mover", behaviour.GetScriptFullName());
}

TEST_F(PravixBehaviourBinding, RemovingTheComponentOrDestroyingItsGameObjectReleasesTheBinding)
{
    PravixScript& script = NewScript("Game", "Mover");
    GameObject& first = NewGameObject("First");
    PravixBehaviour& removed = AddBehaviour(first);
    removed.SetScript(script.GetInstanceID(), nullptr);
    PravixBehaviour& destroyed = AddBehaviour(NewGameObject("Second"));
    destroyed.SetScript(script.GetInstanceID(), nullptr);
    ManagedObjectPtr removedInstance = removed.GetInstance();
    ManagedObjectPtr destroyedInstance = destroyed.GetInstance();
    ASSERT_EQ(4, script.GetScriptCache()->GetReferenceCount()) << "the script, the two behaviours, the registry";

    DestroyObjectChecked(&removed, false);
    DestroyObjectChecked(destroyed.GetGameObjectPtr(), false);

    EXPECT_EQ(nullptr, ManagedObjectGetNative(removedInstance));
    EXPECT_EQ(0, ManagedObjectInstanceID(removedInstance));
    EXPECT_EQ(nullptr, ManagedObjectGetNative(destroyedInstance));
    EXPECT_EQ(2, script.GetScriptCache()->GetReferenceCount()) << "both behaviours let the record go";
    EXPECT_EQ(1, first.GetComponentCount());
}

// Keeps the nodes it is given in joining order, as the camera list does.
class KeptRenderObjectCallbacks : public RenderObjectCallbackRegistry
{
public:
    KeptRenderObjectCallbacks() { head.InitAsSentinel(); }
    void AddRenderObjectCallback(RenderObjectCallbackNode& node) override
    {
        node.Unlink();
        node.InsertBefore(head);
    }
    ListLink head;
};

TEST_F(PravixBehaviourBinding, AScriptWithOnRenderObjectHearsItWhileRegistered)
{
    KeptRenderObjectCallbacks registry;
    SetRenderObjectCallbackRegistry(&registry);
    PravixBehaviour& listener = AddBehaviour(NewGameObject("Listener"));
    listener.SetScript(NewScript("Game", "RenderObjectListener").GetInstanceID(), nullptr);
    PravixBehaviour& mover = AddBehaviour(NewGameObject("Mover"));
    mover.SetScript(NewScript("Game", "Mover").GetInstanceID(), nullptr);

    ASSERT_FALSE(registry.head.IsEmptyList());
    EXPECT_EQ(registry.head.next->next, &registry.head) << "only the script that implements it joins";
    auto& node = static_cast<RenderObjectCallbackNode&>(*registry.head.next);
    EXPECT_EQ(node.owner, &listener);
    const int before = Game::RenderObjectListener::s_Calls;
    node.callback(node);
    EXPECT_EQ(Game::RenderObjectListener::s_Calls - before, 1);

    listener.SetEnabled(false);
    EXPECT_TRUE(registry.head.IsEmptyList());
    SetRenderObjectCallbackRegistry(nullptr);
}

// Keeps the one filter a behaviour adds, as a camera on its game object would.
class KeptImageFilter : public ScriptImageFilterHost
{
public:
    void AddImageFilter(Behaviour& behaviour, Callback added, bool, bool) override
    {
        component = &behaviour;
        callback = added;
    }
    void RemoveImageFilter(Behaviour& behaviour, Callback removed) override
    {
        if (&behaviour == component && removed == callback)
            component = nullptr;
    }
    Behaviour* component = nullptr;
    Callback callback = nullptr;
};

TEST_F(PravixBehaviourBinding, AScriptWithOnRenderImageFiltersTheCameraImageWhileRegistered)
{
    KeptImageFilter host;
    SetScriptImageFilterHost(&host);
    PravixBehaviour& mover = AddBehaviour(NewGameObject("Mover"));
    mover.SetScript(NewScript("Game", "Mover").GetInstanceID(), nullptr);
    EXPECT_EQ(host.component, nullptr) << "a script without the message adds no filter";
    PravixBehaviour& effect = AddBehaviour(NewGameObject("Effect"));
    effect.SetScript(NewScript("Game", "ImageEffect").GetInstanceID(), nullptr);

    ASSERT_EQ(host.component, &effect);
    const int before = Game::ImageEffect::s_Calls;
    host.callback(&effect, nullptr, nullptr);
    EXPECT_EQ(Game::ImageEffect::s_Calls - before, 1);

    effect.SetEnabled(false);
    EXPECT_EQ(host.component, nullptr);
    effect.SetEnabled(true);
    EXPECT_EQ(host.component, &effect) << "every registration adds it again";
    SetScriptImageFilterHost(nullptr);
}

TEST_F(PravixBehaviourBinding, AScriptWithOnGUIRunsItForEachGUIEventWhileRegistered)
{
    GUIEventProcessor gui;
    SetImmediateModeGUIService(&gui);
    PravixBehaviour& listener = AddBehaviour(NewGameObject("Listener"));
    listener.SetScript(NewScript("Game", "GUIListener").GetInstanceID(), nullptr);
    PravixBehaviour& mover = AddBehaviour(NewGameObject("Mover"));
    mover.SetScript(NewScript("Game", "Mover").GetInstanceID(), nullptr);

    const int before = Game::GUIListener::s_Calls;
    gui.GetQueue().Push(InputEvent());
    gui.GetQueue().Push(InputEvent());
    gui.ProcessEventQueue();
    EXPECT_EQ(Game::GUIListener::s_Calls - before, 2) << "only the script that implements it, once per event";

    listener.SetEnabled(false);
    gui.GetQueue().Push(InputEvent());
    gui.ProcessEventQueue();
    EXPECT_EQ(Game::GUIListener::s_Calls - before, 2);
    SetImmediateModeGUIService(nullptr);
}

TEST_F(PravixBehaviourBinding, LoadingBindsAScriptItHasReadButNotRegisteredYet)
{
    constexpr int32_t kLoadedScriptID = 424242;
    Object* object = Object::Produce(PravixScript::GetStaticTypeRecord(), kLoadedScriptID, kMemBaseObject,
                                     kCreateObjectFromNonMainThread);
    auto* script = static_cast<PravixScript*>(object);
    script->SetClassName("Game.dll", "Game", "Mover");
    script->SetExecutionOrder(-5);
    ASSERT_EQ(nullptr, InstanceIDToObjectThreadSafe(kLoadedScriptID, 0)) << "not in the instance map yet";
    PravixBehaviour& behaviour = AddBehaviour(NewGameObject("Player"));
    LogCapture log;

    GetPersistentScriptingService()->SetBehaviourScript(behaviour, kLoadedScriptID, script);

    EXPECT_EQ(kLoadedScriptID, GetPersistentScriptingService()->GetBehaviourScriptID(behaviour));
    ASSERT_NE(nullptr, behaviour.GetInstance());
    EXPECT_EQ(Game::Mover::StaticClass(), ManagedObjectGetClass(behaviour.GetInstance()));
    EXPECT_EQ(-5,
              GetPersistentScriptingService()->GetExecutionOrder(behaviour.GetInstanceID(), *behaviour.GetTypeRecord()))
        << "the awake order of a script component is its script's execution order";
    EXPECT_EQ(PersistentScriptingService::kNoAwakeBucket,
              GetPersistentScriptingService()->GetAwakeBucket(*behaviour.GetTypeRecord()));
    EXPECT_TRUE(log.Entries().empty());
    DestroyObjectChecked(behaviour.GetGameObjectPtr(), false);
    Object::DeleteUnregistered(script);
}

TEST_F(PravixBehaviourBinding, AnAbstractScriptWarnsWithItsTypeTextAndGetsNoInstance)
{
    PravixScript& script = NewScript("Game", "AbstractScript");
    PravixBehaviour& behaviour = AddBehaviour(NewGameObject("Player"));
    LogCapture log;

    behaviour.SetScript(script.GetInstanceID(), nullptr);

    EXPECT_EQ(1, log.Count("The class named 'Game.AbstractScript' is abstract. The script class can't be abstract!"));
    EXPECT_EQ(nullptr, behaviour.GetInstance());
    EXPECT_EQ(nullptr, behaviour.GetMethods());
    EXPECT_EQ(kScriptTypeAbstract, behaviour.GetScriptType());
}

TEST_F(PravixBehaviourBinding, AScriptableObjectScriptIsRefusedOnAGameObject)
{
    PravixScript& script = NewScript("Game", "Settings");
    ASSERT_EQ(kScriptTypeScriptableObject, script.GetScriptType());
    PravixBehaviour& behaviour = AddBehaviour(NewGameObject("Player"));
    PravixScriptCache* cache = script.GetScriptCache();
    cache->Retain();

    behaviour.SetScript(script.GetInstanceID(), nullptr);

    EXPECT_EQ(0, behaviour.GetScriptInstanceID());
    EXPECT_EQ(nullptr, behaviour.GetInstance());
    EXPECT_EQ(nullptr, script.GetScriptCache()) << "the refused script drops its own reference";
    cache->Release();
}

TEST_F(PravixBehaviourBinding, AMissingScriptWarnsOnceWithTheTypeTextThenNamesTheGameObject)
{
    PravixBehaviour& behaviour = AddBehaviour(NewGameObject("Player"));
    constexpr int32_t kNoSuchScript = 987654;
    LogCapture log;

    behaviour.SetScript(kNoSuchScript, nullptr);
    EXPECT_EQ(1, log.Count("The referenced script on this Behaviour is missing!"));
    behaviour.SetScript(kNoSuchScript, nullptr);

    EXPECT_EQ(1, log.Count("The referenced script on this Behaviour (Game Object 'Player') is missing!"));
    EXPECT_EQ(nullptr, behaviour.GetInstance());
}

TEST_F(PravixBehaviourBinding, AddingAScriptComponentByClassMakesItsScriptAndInstance)
{
    GameObject& gameObject = NewGameObject("Player");
    std::string error;
    Tessaly::Component* component =
        AddComponentWithRequirements(gameObject, PravixBehaviour::kClassID, Game::FastMover::StaticClass(), &error);
    ASSERT_NE(nullptr, component) << error;
    auto& behaviour = static_cast<PravixBehaviour&>(*component);

    PravixScript* script = behaviour.GetLoadedScript();
    ASSERT_NE(nullptr, script);
    Keep(script);
    EXPECT_EQ("FastMover", script->GetScriptClassName());
    EXPECT_EQ(Game::FastMover::StaticClass(), ManagedObjectGetClass(behaviour.GetInstance()));
    EXPECT_EQ(script, GetScriptComponentBridge()->GetScriptForManagedClass(Game::FastMover::StaticClass()));
}

TEST_F(PravixBehaviourBinding, GetComponentByNameFindsEngineComponentsAndScriptsByClassOrFullName)
{
    GameObject& gameObject = NewGameObject("Player");
    std::string error;
    auto* mover = static_cast<PravixBehaviour*>(
        AddComponentWithRequirements(gameObject, PravixBehaviour::kClassID, Game::FastMover::StaticClass(), &error));
    ASSERT_NE(nullptr, mover) << error;
    Keep(mover->GetLoadedScript());

    EXPECT_EQ(GetOrCreateManagedWrapper(gameObject.FindTransform()), GetComponentByName(gameObject, "Transform"));
    EXPECT_EQ(mover->GetInstance(), GetComponentByName(gameObject, "FastMover")) << "a listed script's class name";
    EXPECT_EQ(mover->GetInstance(), GetComponentByName(gameObject, "Game.FastMover"))
        << "no script has that class name, but the component's script has that full name";
    EXPECT_EQ(nullptr, GetComponentByName(gameObject, "Mover"));
    NewScript("Game", "Mover");
    EXPECT_EQ(mover->GetInstance(), GetComponentByName(gameObject, "Mover")) << "an instance of a derived class";
    EXPECT_EQ(nullptr, GetComponentByName(gameObject, "Nothing"));
}

using ScriptableObjects = ScriptComponentTest;

TEST_F(ScriptableObjects, CreateInstanceByNameTakesTheFirstListedScriptOfThatClassName)
{
    PravixScript& tools = NewScript("Tools", "Settings");
    PravixScript& game = NewScript("Game", "Settings");
    NewScript("Game", "Mover");
    pravix::Class* firstListed = nullptr;
    for (const PPtr<PravixScript>& script : Manager().GetScripts())
    {
        if (firstListed == nullptr && script.GetInstanceID() == tools.GetInstanceID())
            firstListed = Tools::Settings::StaticClass();
        if (firstListed == nullptr && script.GetInstanceID() == game.GetInstanceID())
            firstListed = Game::Settings::StaticClass();
    }
    LogCapture log;

    ManagedObjectPtr created = CreateScriptableObjectFromName("Settings");
    ASSERT_NE(nullptr, created);
    auto* native = static_cast<PravixBehaviour*>(ManagedObjectGetNative(created));
    Keep(native);
    EXPECT_EQ(firstListed, ManagedObjectGetClass(created)) << "the namespace is not compared";
    EXPECT_EQ(nullptr, native->GetGameObjectPtr());

    ExpectLoggedLine("Instance of Mover couldn't be created. The the script class needs to derive from "
                     "ScriptableObject.");
    ExpectLoggedLine("Instance of Nothing couldn't be created because there is no script with that name.");
    EXPECT_EQ(nullptr, CreateScriptableObjectFromName("Mover"));
    EXPECT_EQ(nullptr, CreateScriptableObjectFromName("Nothing"));
    EXPECT_EQ(1, log.Count("Instance of Mover couldn't be created. The the script class needs to derive from "
                           "ScriptableObject."));
    EXPECT_EQ(1, log.Count("Instance of Nothing couldn't be created because there is no script with that name."));
}

TEST_F(ScriptableObjects, OneMadeWithNewWarnsOnceAndBecomesTheInstanceOfItsOwnNativeObject)
{
    NewScript("Game", "Settings");
    LogCapture log;

    // What the constructor's internal call does once the managed object exists; a second call finds it bound.
    Game::Settings* settings = pravix::NewObject<Game::Settings>();
    ScriptableObjectConstructedWithNew(settings);
    ScriptableObjectConstructedWithNew(settings);
    auto* native = static_cast<PravixBehaviour*>(ManagedObjectGetNative(settings));
    ASSERT_NE(nullptr, native);
    Keep(native);

    EXPECT_EQ(1, log.Count("Game.Settings must be instantiated using the ScriptableObject.CreateInstance method "
                           "instead of new Settings."));
    EXPECT_EQ(settings, native->GetInstance());
    EXPECT_EQ(kScriptTypeScriptableObject, native->GetScriptType());
}

TEST_F(ScriptableObjects, CreateInstanceByTypeBindsTheClassWithoutAScript)
{
    ManagedObjectPtr created =
        CreateScriptableObjectFromType(ManagedClassGetSystemType(Game::Settings::StaticClass()), true);
    ASSERT_NE(nullptr, created);
    Keep(ManagedObjectGetNative(created));
    EXPECT_EQ(Game::Settings::StaticClass(), ManagedObjectGetClass(created));
    EXPECT_EQ("Game.Settings", static_cast<PravixBehaviour*>(ManagedObjectGetNative(created))->GetScriptFullName());
}
} // namespace
