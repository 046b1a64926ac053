#include <gtest/gtest.h>

#include <string>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/ScriptableObject.h"
#include "managed/engine/Transform.h"

namespace Game
{
class Hitpoints : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Hitpoints, TessalyEngine::PravixBehaviour)
public:
    Hitpoints() = default;
};

class Armour : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Armour, TessalyEngine::PravixBehaviour)
public:
    Armour() = default;
};

class LevelTable : public TessalyEngine::ScriptableObject
{
    PRAVIX_OBJECT(LevelTable, TessalyEngine::ScriptableObject)
public:
    LevelTable() = default;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::Hitpoints, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Hitpoints") {}
PRAVIX_DEFINE_CLASS(Game::Armour, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Armour") {}
PRAVIX_DEFINE_CLASS(Game::LevelTable, TessalyEngine::ScriptableObject, "Game.dll", "Game", "LevelTable") {}

namespace
{
using TessalyEngine::Component;
using TessalyEngine::Transform;
using EngineObject = TessalyEngine::Object;
using ManagedGameObject = TessalyEngine::GameObject;
using HitpointsList = pravix::List<pravix::Ref<Game::Hitpoints>>;

class TypedQueryApi : public EngineApiTest
{
protected:
    ManagedGameObject* Make(const char* name, ManagedGameObject* parent = nullptr)
    {
        auto* gameObject = pravix::NewObject<ManagedGameObject>(pravix::Str(name));
        if (parent != nullptr)
            gameObject->GetTransform()->SetParent(parent->GetTransform(), false);
        return gameObject;
    }
};

template <class A> int32_t LengthOf(A* array)
{
    return array == nullptr ? -1 : array->Length();
}
} // namespace

// A hierarchy of parent, self (with a disabled component), an active and an inactive child: each typed
// form finds what its untyped form finds.
TEST_F(TypedQueryApi, TypedFormsAgreeWithTheUntypedOnes)
{
    ManagedGameObject* top = Make("Top");
    ManagedGameObject* self = Make("Self", top);
    ManagedGameObject* child = Make("Child", self);
    ManagedGameObject* hidden = Make("Hidden", self);
    top->AddComponent<Game::Hitpoints>();
    Game::Hitpoints* own = self->AddComponent<Game::Hitpoints>();
    self->AddComponent<Game::Hitpoints>()->SetEnabled(false);
    Game::Hitpoints* childs = child->AddComponent<Game::Hitpoints>();
    hidden->AddComponent<Game::Hitpoints>();
    hidden->SetActive(false);
    ASSERT_NE(nullptr, own);
    pravix::RuntimeType* type = TypeOf<Game::Hitpoints>();

    EXPECT_EQ(own, self->GetComponent<Game::Hitpoints>());
    EXPECT_EQ(self->GetComponent(type), self->GetComponent<Game::Hitpoints>());
    EXPECT_EQ(self->GetTransform(), self->GetComponent<Transform>());
    EXPECT_EQ(nullptr, self->GetComponent<Game::Armour>());
    EXPECT_EQ(own, own->GetComponent<Game::Hitpoints>());
    EXPECT_EQ(own, self->GetComponentInChildren<Game::Hitpoints>());
    EXPECT_EQ(childs, child->GetTransform()->GetComponentInChildren<Game::Hitpoints>());
    EXPECT_EQ(childs, childs->GetComponentInParent<Game::Hitpoints>());
    EXPECT_EQ(nullptr, hidden->GetComponentInChildren<Game::Armour>(true));

    struct Case
    {
        const char* what;
        int32_t typed;
        int32_t untyped;
        int32_t expected;
    };
    Transform* selfTransform = self->GetTransform();
    const Case cases[] = {
        {"own components, disabled ones too", LengthOf(self->CollectComponents<Game::Hitpoints>()),
         LengthOf(self->GetComponents(type)), 2},
        {"through a component", LengthOf(selfTransform->CollectComponents<Game::Hitpoints>()),
         LengthOf(selfTransform->GetComponents(type)), 2},
        {"children without inactive ones", LengthOf(self->CollectComponentsInChildren<Game::Hitpoints>()),
         LengthOf(self->GetComponentsInChildren(type, false)), 3},
        {"children with inactive ones", LengthOf(selfTransform->CollectComponentsInChildren<Game::Hitpoints>(true)),
         LengthOf(self->GetComponentsInChildren(type, true)), 4},
        {"parents", LengthOf(selfTransform->CollectComponentsInParent<Game::Hitpoints>()),
         LengthOf(self->GetComponentsInParent(type, false)), 3},
    };
    for (const Case& row : cases)
    {
        EXPECT_EQ(row.expected, row.typed) << row.what;
        EXPECT_EQ(row.untyped, row.typed) << row.what;
    }
    pravix::Array<pravix::Ref<Game::Hitpoints>>* inChildren = self->CollectComponentsInChildren<Game::Hitpoints>(true);
    EXPECT_EQ(pravix::ClassOf<Game::Hitpoints>(), inChildren->GetClass()->elementClass);

    auto* list = pravix::NewObject<HitpointsList>();
    struct ListCase
    {
        const char* what;
        void (*fill)(ManagedGameObject* self, HitpointsList* list);
        int32_t expected;
    };
    const ListCase listCases[] = {
        {"own", [](ManagedGameObject* g, HitpointsList* l) { g->CollectComponents<Game::Hitpoints>(l); }, 2},
        {"own through a component",
         [](ManagedGameObject* g, HitpointsList* l) { g->GetTransform()->CollectComponents<Game::Hitpoints>(l); }, 2},
        {"children",
         [](ManagedGameObject* g, HitpointsList* l)
         { g->GetTransform()->CollectComponentsInChildren<Game::Hitpoints>(l); },
         3},
        {"children and inactive ones",
         [](ManagedGameObject* g, HitpointsList* l) { g->CollectComponentsInChildren<Game::Hitpoints>(true, l); }, 4},
        {"parents",
         [](ManagedGameObject* g, HitpointsList* l)
         { g->GetTransform()->CollectComponentsInParent<Game::Hitpoints>(false, l); },
         3},
    };
    const ManagedFieldHandle itemsField = ManagedClassGetFieldByName(ManagedObjectGetClass(list), "_items");
    for (const ListCase& row : listCases)
    {
        row.fill(self, list);
        EXPECT_EQ(row.expected, list->Count()) << row.what;
        // A fresh list's storage, made by the query, is a Hitpoints array, never components read as one.
        auto* fresh = pravix::NewObject<HitpointsList>();
        row.fill(self, fresh);
        auto* items =
            *reinterpret_cast<pravix::Object**>(reinterpret_cast<char*>(fresh) + ManagedFieldGetOffset(itemsField));
        ASSERT_NE(items, nullptr) << row.what;
        EXPECT_EQ(items->GetClass(), (pravix::Array<pravix::Ref<Game::Hitpoints>>::StaticClass())) << row.what;
    }
    EngineObject::DestroyImmediate(top);
}

TEST_F(TypedQueryApi, ReceiverArgumentAndCastErrors)
{
    ManagedGameObject* gone = Make("Gone");
    EngineObject::DestroyImmediate(gone);
    pravix::Ref<ManagedGameObject> none;
    EXPECT_EQ("NullReferenceException: ", ManagedOutcome([&] { return (gone->GetComponent<Game::Hitpoints>(), ""); }));
    EXPECT_EQ("NullReferenceException: Object reference not set to an instance of an object.",
              ManagedOutcome([&] { return (none->GetComponent<Game::Hitpoints>(), ""); }));
    EXPECT_EQ("ArgumentException: The Object you want to instantiate is null.",
              ManagedOutcome([] { return (EngineObject::Instantiate<ManagedGameObject>(nullptr), ""); }));

    // The object conversion of LoadAll and FindAllOfType keeps null and empty arrays as they are and stops
    // at the first element of another type.
    EXPECT_EQ(nullptr, EngineObject::ConvertObjectArray<Game::Hitpoints>(nullptr));
    EXPECT_EQ(0, LengthOf(EngineObject::ConvertObjectArray<Game::Hitpoints>(
                     pravix::Array<pravix::Ref<EngineObject>>::New(0))));
    ManagedGameObject* host = Make("Host");
    auto* mixed = pravix::Array<pravix::Ref<EngineObject>>::From({host->AddComponent<Game::Hitpoints>(), host});
    const std::string outcome =
        ManagedOutcome([&] { return (EngineObject::ConvertObjectArray<Game::Hitpoints>(mixed), ""); });
    EXPECT_EQ(0u, outcome.find("InvalidCastException:")) << outcome;
    EngineObject::DestroyImmediate(host);
}

TEST_F(TypedQueryApi, CloneFindAndCreateReturnTheTypedObject)
{
    ManagedGameObject* source = Make("Source");
    Game::Hitpoints* hitpoints = source->AddComponent<Game::Hitpoints>();
    ManagedGameObject* parent = Make("Parent");

    Game::Hitpoints* copy = EngineObject::Instantiate(hitpoints);
    ASSERT_TRUE(EngineObject::IsAlive(copy));
    EXPECT_NE(hitpoints, copy);
    EXPECT_EQ("Source(Clone)", copy->GetGameObject()->GetName()->ToUTF8());
    ManagedGameObject* placed = EngineObject::Instantiate(source, parent->GetTransform());
    EXPECT_EQ(parent->GetTransform(), placed->GetTransform()->GetParent());
    EXPECT_EQ(3, LengthOf(EngineObject::FindAllOfType<Game::Hitpoints>()));
    EXPECT_NE(nullptr, EngineObject::FindOneOfType<Game::Hitpoints>());
    EXPECT_EQ(nullptr, EngineObject::FindOneOfType<Game::Armour>());

    Game::LevelTable* table = TessalyEngine::ScriptableObject::CreateInstance<Game::LevelTable>();
    EXPECT_TRUE(EngineObject::IsAlive(table));
    for (EngineObject* made : {static_cast<EngineObject*>(source), static_cast<EngineObject*>(parent),
                               static_cast<EngineObject*>(copy->GetGameObject()), static_cast<EngineObject*>(table)})
        EngineObject::DestroyImmediate(made);
}
