#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/ComponentBindings.h"
#include "Runtime/Bindings/ObjectBindings.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/Transform/Transform.h"
#include "managed/engine/ComponentQueryInternalCalls.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// A game script: counts the messages it receives.
class PlayerController : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PlayerController, TessalyEngine::PravixBehaviour)
public:
    PlayerController() = default;
    PRAVIX_MESSAGE(void, OnHit, pravix::Object* value)
    {
        hits++;
        lastValue = value;
    }
    PRAVIX_MESSAGE(void, Ping) { pings++; }
    PRAVIX_MESSAGE(void, OnStruckFromTheFarSideOfTheArena) { pings++; }
    int32_t hits = 0;
    int32_t pings = 0;
    pravix::Object* lastValue = nullptr;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::PlayerController, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "PlayerController") {}

namespace
{
using TessalyEngine::Component;
using EngineObject = TessalyEngine::Object;
using ManagedGameObject = TessalyEngine::GameObject;

ManagedGameObject* NewGameObject(const char* name)
{
    return pravix::NewObject<ManagedGameObject>(pravix::Str(name));
}

::GameObject& NativeOf(ManagedGameObject* managed)
{
    return *static_cast<::GameObject*>(managed->GetCachedPtr());
}

Game::PlayerController* AddPlayer(ManagedGameObject* gameObject)
{
    return static_cast<Game::PlayerController*>(gameObject->AddComponent(TypeOf<Game::PlayerController>()));
}

void Parent(ManagedGameObject* child, ManagedGameObject* parent)
{
    auto* childTransform = static_cast<Transform*>(child->GetTransform()->GetCachedPtr());
    childTransform->SetParent(static_cast<Transform*>(parent->GetTransform()->GetCachedPtr()), kWorldPositionStays);
}

class EngineObjectApi : public EngineApiTest
{
};
} // namespace

// A destroyed object is null to every comparison, and to a C++ condition; two distinct objects never
// compare equal, destroyed or not.
TEST_F(EngineObjectApi, EqualityAndTruthTreatADestroyedObjectAsNull)
{
    ManagedGameObject* gone = NewGameObject("Gone");
    ManagedGameObject* alsoGone = NewGameObject("AlsoGone");
    ManagedGameObject* live = NewGameObject("Live");
    const int32_t liveID = live->GetInstanceID();
    EngineObject::DestroyImmediate(gone);
    EngineObject::DestroyImmediate(alsoGone);

    struct Case
    {
        const char* what;
        bool actual;
        bool expected;
    };
    const pravix::Ref<ManagedGameObject> goneRef = gone;
    const pravix::Ref<ManagedGameObject> liveRef = live;
    const Case cases[] = {
        {"two null references", EngineObject::AreSame(nullptr, nullptr), true},
        {"destroyed and null", EngineObject::AreSame(gone, nullptr), true},
        {"null and destroyed", EngineObject::AreSame(nullptr, gone), true},
        {"destroyed with itself", EngineObject::AreSame(gone, gone), true},
        {"two destroyed objects", EngineObject::AreSame(gone, alsoGone), false},
        {"live and null", EngineObject::AreSame(live, nullptr), false},
        {"inequality of live and null", EngineObject::AreDifferent(live, nullptr), true},
        {"a destroyed object is not alive", EngineObject::IsAlive(gone), false},
        {"a live object is", EngineObject::IsAlive(live), true},
        {"Equals with a string", gone->Equals(pravix::Str("Gone")), false},
        {"Equals with null for a destroyed receiver", gone->Equals(nullptr), true},
        {"Equals with null for a live receiver", live->Equals(nullptr), false},
        {"a destroyed reference in a condition", static_cast<bool>(goneRef), false},
        {"a live reference in a condition", static_cast<bool>(liveRef), true},
        {"a destroyed reference == nullptr", goneRef == nullptr, true},
        {"two references to one object", liveRef == pravix::Ref<EngineObject>(live), true},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, row.actual) << row.what;
    EXPECT_EQ(0, gone->GetInstanceID());
    EXPECT_NE(0, liveID);
    EXPECT_EQ(liveID, NativeOf(live).GetInstanceID());
    EXPECT_TRUE(ObjectDoesObjectWithInstanceIDExist(liveID));
    EXPECT_FALSE(ObjectDoesObjectWithInstanceIDExist(0));
    EngineObject::DestroyImmediate(live);
    EXPECT_FALSE(ObjectDoesObjectWithInstanceIDExist(liveID));
}

TEST_F(EngineObjectApi, ToStringNamesTheObjectAndItsManagedClass)
{
    ManagedGameObject* player = NewGameObject("Player");
    Game::PlayerController* controller = AddPlayer(player);
    ASSERT_NE(nullptr, controller);
    EXPECT_EQ("Player (TessalyEngine.GameObject)", player->ToString()->ToUTF8());
    EXPECT_EQ("Player (Game.PlayerController)", controller->ToString()->ToUTF8());
    EXPECT_EQ("Player (TessalyEngine.Transform)", player->GetTransform()->ToString()->ToUTF8());
    player->SetHideFlags(TessalyEngine::kDontSaveInBuild);
    EXPECT_EQ(TessalyEngine::kDontSaveInBuild, player->GetHideFlags());
    EXPECT_EQ(static_cast<uint32_t>(TessalyEngine::kDontSaveInBuild), NativeOf(player).GetHideFlags());
    player->SetName(pravix::Str("Hero"));
    EXPECT_EQ("Hero", player->GetName()->ToUTF8());
    EngineObject::DestroyImmediate(player);
    EXPECT_EQ("null", player->ToString()->ToUTF8());
    EXPECT_EQ("null", ObjectToString(nullptr)->ToUTF8());
}

// Destroy with no delay switches the behaviours off at once; the object goes with the delayed calls.
TEST_F(EngineObjectApi, DestroyDisablesAtOnceAndDestroysWithTheDelayedCalls)
{
    ManagedGameObject* player = NewGameObject("Player");
    Game::PlayerController* controller = AddPlayer(player);
    ManagedGameObject* gone = NewGameObject("Gone");
    EngineObject::DestroyImmediate(gone);
    EXPECT_EQ("done", ManagedOutcome(
                          [&]
                          {
                              EngineObject::Destroy(nullptr);
                              EngineObject::Destroy(gone);
                              EngineObject::DestroyImmediate(nullptr);
                              return "done";
                          }));

    EngineObject::Destroy(controller);
    EXPECT_FALSE(controller->GetEnabled());
    EXPECT_TRUE(EngineObject::IsAlive(controller));
    RunFrame();
    EXPECT_FALSE(EngineObject::IsAlive(controller));
    EXPECT_TRUE(EngineObject::IsAlive(player));

    EngineObject::Destroy(player, 2.0f);
    RunFrame();
    EXPECT_TRUE(EngineObject::IsAlive(player));
    RunFrame();
    RunFrame();
    EXPECT_FALSE(EngineObject::IsAlive(player));
}

TEST_F(EngineObjectApi, InstantiateCopiesTheObjectAndChecksItsSource)
{
    ManagedGameObject* player = NewGameObject("Player");
    AddPlayer(player);
    ManagedGameObject* parent = NewGameObject("Parent");

    auto* copy = static_cast<ManagedGameObject*>(EngineObject::Instantiate(player));
    ASSERT_TRUE(EngineObject::IsAlive(copy));
    EXPECT_NE(copy, player);
    EXPECT_EQ("Player(Clone)", copy->GetName()->ToUTF8());
    EXPECT_NE(nullptr, copy->GetComponent(TypeOf<Game::PlayerController>()));

    auto* child = static_cast<ManagedGameObject*>(EngineObject::Instantiate(player, parent->GetTransform()));
    ASSERT_TRUE(EngineObject::IsAlive(child));
    EXPECT_EQ(NativeOf(parent).GetComponentAtIndex(0).GetInstanceID(),
              static_cast<Transform&>(NativeOf(child).GetComponentAtIndex(0)).GetParent()->GetInstanceID());
    // A null parent clones without one.
    auto* loose = static_cast<ManagedGameObject*>(EngineObject::Instantiate(player, nullptr, true));
    EXPECT_EQ(nullptr, static_cast<Transform&>(NativeOf(loose).GetComponentAtIndex(0)).GetParent());

    ManagedGameObject* gone = NewGameObject("Gone");
    EngineObject::DestroyImmediate(gone);
    EXPECT_EQ("ArgumentException: The Object you want to instantiate is null.",
              ManagedOutcome([] { return (EngineObject::Instantiate(nullptr), ""); }));
    EXPECT_EQ("NullReferenceException: ", ManagedOutcome([&] { return (EngineObject::Instantiate(gone), ""); }));
    for (ManagedGameObject* made : {player, parent, copy, loose})
        EngineObject::DestroyImmediate(made);
}

// A copy placed in the world takes the position and rotation as world values, under a parent too; a null
// parent skips the check of the source.
TEST_F(EngineObjectApi, InstantiateAtAPositionPlacesTheCopyInTheWorld)
{
    ManagedGameObject* player = NewGameObject("Player");
    ManagedGameObject* parent = NewGameObject("Parent");
    static_cast<Transform&>(NativeOf(parent).GetComponentAtIndex(0)).SetPosition(Vector3f(10, 0, 0));
    const TessalyEngine::Vector3 position(1, 2, 3);
    const TessalyEngine::Quaternion quarterTurn(0, 0.70710677f, 0, 0.70710677f);

    auto* placed = static_cast<ManagedGameObject*>(EngineObject::Instantiate(player, position, quarterTurn));
    auto* child = static_cast<ManagedGameObject*>(
        EngineObject::Instantiate(player, position, quarterTurn, parent->GetTransform()));
    for (ManagedGameObject* copy : {placed, child})
    {
        ASSERT_TRUE(EngineObject::IsAlive(copy));
        EXPECT_EQ("Player(Clone)", copy->GetName()->ToUTF8());
        const Transform& transform = static_cast<Transform&>(NativeOf(copy).GetComponentAtIndex(0));
        const Vector3f world = transform.GetPosition();
        EXPECT_NEAR(1.0f, world.x, 1e-5f);
        EXPECT_NEAR(2.0f, world.y, 1e-5f);
        EXPECT_NEAR(3.0f, world.z, 1e-5f);
        EXPECT_NEAR(0.70710677f, transform.GetRotation().y, 1e-5f);
    }
    EXPECT_EQ(nullptr, static_cast<Transform&>(NativeOf(placed).GetComponentAtIndex(0)).GetParent());
    EXPECT_EQ(NativeOf(parent).GetComponentAtIndex(0).GetInstanceID(),
              static_cast<Transform&>(NativeOf(child).GetComponentAtIndex(0)).GetParent()->GetInstanceID());
    EXPECT_EQ("NullReferenceException: ",
              ManagedOutcome([&] { return (EngineObject::Instantiate(nullptr, position, quarterTurn, nullptr), ""); }));
    for (ManagedGameObject* made : {player, parent, placed})
        EngineObject::DestroyImmediate(made);
}

// Scene searches pass over inactive objects; the search with assets includes them.
TEST_F(EngineObjectApi, FindObjectsOfTypeLeavesOutInactiveObjectsUnlessAssetsAreIncluded)
{
    ManagedGameObject* shown = NewGameObject("Shown");
    ManagedGameObject* hidden = NewGameObject("Hidden");
    AddPlayer(shown);
    AddPlayer(hidden);
    hidden->SetActive(false);

    auto names = [](pravix::Array<pravix::Ref<EngineObject>>* found)
    {
        std::set<std::string> names;
        for (int32_t i = 0; found != nullptr && i < found->Length(); i++)
            names.insert((*found)[i]->GetName()->ToUTF8());
        std::string text;
        for (const std::string& name : names)
            text += name + " ";
        return text;
    };
    EXPECT_EQ("Shown ", names(EngineObject::FindObjectsOfType(TypeOf<Game::PlayerController>())));
    EXPECT_EQ("Shown ", names(EngineObject::FindSceneObjectsOfType(TypeOf<Game::PlayerController>())));
    EXPECT_EQ("Hidden Shown ", names(EngineObject::FindObjectsOfTypeIncludingAssets(TypeOf<Game::PlayerController>())));
    EXPECT_EQ(shown->GetComponent(TypeOf<Game::PlayerController>()),
              EngineObject::FindObjectOfType(TypeOf<Game::PlayerController>()));
    EngineObject::DestroyImmediate(shown);
    EXPECT_EQ(nullptr, EngineObject::FindObjectOfType(TypeOf<Game::PlayerController>()));
    EngineObject::DestroyImmediate(hidden);
}

TEST_F(EngineObjectApi, GameObjectsAreMadeQueriedAndSwitchedThroughTheirInternalCalls)
{
    ExpectLoggedLine("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    ExpectLoggedLine("AddComponent with PravixBehaviour is not allowed. Create a class that derives from "
                     "PravixBehaviour and add it instead.");
    ManagedGameObject* unnamed = pravix::NewObject<ManagedGameObject>();
    EXPECT_EQ("New Game Object", unnamed->GetName()->ToUTF8());
    EXPECT_TRUE(EngineObject::IsAlive(unnamed->GetTransform()));
    EXPECT_EQ(unnamed, unnamed->GetTransform()->GetGameObject());

    ManagedGameObject* root = NewGameObject("Root");
    ManagedGameObject* child = NewGameObject("Child");
    Parent(child, root);
    Game::PlayerController* player = AddPlayer(child);
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(player, child->GetComponent(TypeOf<Game::PlayerController>()));
    EXPECT_EQ(player, player->GetComponent(pravix::Str("PlayerController")));
    EXPECT_EQ(player, root->GetComponentInChildren(TypeOf<Game::PlayerController>()));
    EXPECT_EQ(nullptr, root->GetComponent(TypeOf<Game::PlayerController>()));
    EXPECT_EQ(child->GetTransform(), player->GetTransform());
    pravix::Ref<pravix::Array<pravix::Ref<Component>>> components = child->GetComponents(TypeOf<Component>());
    EXPECT_EQ(2, components->Length());
    EXPECT_EQ(1, root->GetComponentsInChildren(TypeOf<Game::PlayerController>())->Length());
    EXPECT_EQ(nullptr, root->AddComponent(TypeOf<TessalyEngine::PravixBehaviour>()));
    // The fast path writes the slot that ends at the address it is given, for engine and script types.
    pravix::Object* slots[2] = {nullptr, nullptr};
    TessalyEngine::InternalCalls::GameObjectGetComponentFastPath(child, TypeOf<TessalyEngine::Transform>(), &slots[1]);
    EXPECT_EQ(child->GetTransform(), slots[0]);
    TessalyEngine::InternalCalls::ComponentGetComponentFastPath(player, TypeOf<Game::PlayerController>(), &slots[2]);
    EXPECT_EQ(player, slots[1]);

    EXPECT_EQ(child, ManagedGameObject::Find(pravix::Str("Child")));
    root->SetActive(false);
    EXPECT_TRUE(child->GetActiveSelf());
    EXPECT_FALSE(child->GetActiveInHierarchy());
    EXPECT_FALSE(player->GetIsActiveAndEnabled());
    EXPECT_EQ(nullptr, ManagedGameObject::Find(pravix::Str("Child")));
    root->SetActive(true);
    EXPECT_TRUE(player->GetIsActiveAndEnabled());
    player->SetEnabled(false);
    EXPECT_FALSE(player->GetEnabled());
    EXPECT_FALSE(player->GetIsActiveAndEnabled());

    child->SetLayer(9);
    EXPECT_EQ(9, child->GetLayer());
    {
        LogCapture log;
        child->SetLayer(32);
        EXPECT_TRUE(
            log.Contains("A game object can only be in one layer. The layer needs to be in the range [0...31]"));
    }
    EXPECT_EQ(9, child->GetLayer());
    for (ManagedGameObject* made : {unnamed, root})
        EngineObject::DestroyImmediate(made);
}

TEST_F(EngineObjectApi, TagsAreReadSetAndComparedByName)
{
    ExpectLoggedLine("Tag: Enemy Boss is not defined.");
    ExpectLoggedLine("Tag: tag name is null.");
    ManagedGameObject* hero = NewGameObject("Hero");
    TessalyEngine::Transform* transform = hero->GetTransform();
    EXPECT_EQ("Untagged", hero->GetTag()->ToUTF8());
    hero->SetTag(pravix::Str("MainCamera"));
    EXPECT_EQ("MainCamera", transform->GetTag()->ToUTF8());
    EXPECT_TRUE(transform->CompareTag(pravix::Str("MainCamera")));
    EXPECT_FALSE(transform->CompareTag(pravix::Str("Untagged")));
    {
        LogCapture log;
        hero->SetTag(pravix::Str("Enemy Boss"));
        hero->SetTag(nullptr);
        EXPECT_TRUE(log.Contains("Tag: Enemy Boss is not defined."));
        EXPECT_TRUE(log.Contains("Tag: tag name is null."));
    }
    EXPECT_EQ("MainCamera", hero->GetTag()->ToUTF8());
    // The tag is converted before the receiver: a bad tag raises its own exception for a null receiver too.
    EXPECT_EQ("TessalyException: Tag: Enemy is not defined.",
              ManagedOutcome([] { return std::to_string(ComponentCompareTag(nullptr, pravix::Str("Enemy"))); }));
    EXPECT_EQ("NullReferenceException: Tag: tag name is null.",
              ManagedOutcome([&] { return std::to_string(transform->CompareTag(nullptr)); }));
    NativeOf(hero).SetTag(12345);
    EXPECT_EQ("TessalyException: GameObject has undefined tag!",
              ManagedOutcome([&] { return hero->GetTag()->ToUTF8(); }));
    EngineObject::DestroyImmediate(hero);
    EXPECT_EQ("NullReferenceException: ", ManagedOutcome([&] { return transform->GetTag()->ToUTF8(); }));
}

// Messages reach scripts with their value; the options change nothing.
TEST_F(EngineObjectApi, MessagesReachTheScriptsOfTheirGameObjects)
{
    ManagedGameObject* root = NewGameObject("Root");
    ManagedGameObject* child = NewGameObject("Child");
    Parent(child, root);
    Game::PlayerController* top = AddPlayer(root);
    Game::PlayerController* below = AddPlayer(child);
    pravix::String* value = pravix::Str("ouch");

    root->SendMessage(pravix::Str("OnHit"), value);
    EXPECT_EQ(1, top->hits);
    EXPECT_EQ(value, top->lastValue);
    EXPECT_EQ(0, below->hits);
    top->SendMessage(pravix::Str("Ping"));
    EXPECT_EQ(1, top->pings);
    top->BroadcastMessage(pravix::Str("Ping"), TessalyEngine::kDontRequireReceiver);
    EXPECT_EQ(2, top->pings);
    EXPECT_EQ(1, below->pings);
    below->SendMessageUpwards(pravix::Str("OnHit"), value);
    EXPECT_EQ(2, top->hits);
    EXPECT_EQ(1, below->hits);
    LogCapture log;
    root->SendMessage(pravix::Str("NobodyListens"));
    EXPECT_TRUE(log.Entries().empty());
    EngineObject::DestroyImmediate(root);
}

// A name longer than any short-string buffer, sent again once the method is known: SendMessage allocates
// nothing anywhere, and no call by name touches the managed heap (the walks over the hierarchy keep one
// snapshot of it per call).
TEST_F(EngineObjectApi, SendingAMessageByAnInternedNameAllocatesNothing)
{
    ManagedGameObject* root = NewGameObject("Root");
    Parent(NewGameObject("Child"), root);
    Game::PlayerController* top = AddPlayer(root);
    pravix::String* name = pravix::Literal<"OnStruckFromTheFarSideOfTheArena">();
    root->SendMessage(name);
    top->SendMessage(name);
    top->BroadcastMessage(name);
    top->SendMessageUpwards(name);

    const uint64_t engineBefore = AllocatorRegistryInstance().GetTotalAllocationCount();
    const uint64_t managedBefore = pravix::ThreadAllocationCount();
    root->SendMessage(name);
    top->SendMessage(name);
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), engineBefore);
    top->BroadcastMessage(name);
    top->SendMessageUpwards(name);
    EXPECT_EQ(pravix::ThreadAllocationCount(), managedBefore);
    EXPECT_EQ(top->pings, 8);
    EngineObject::DestroyImmediate(root);
}
