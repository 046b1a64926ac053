#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/List.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Player/tests/ScriptPlayerLoopHarness.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ComponentQueries.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/Transform/Transform.h"

namespace queries
{
class IArmored : public pravix::Interface
{
    PRAVIX_INTERFACE(IArmored)
    virtual int32_t Armor() = 0;
};

class Enemy : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Enemy, fakeapi::PravixBehaviour)
public:
    Enemy() {}
};

class Boss : public Enemy, public IArmored
{
    PRAVIX_OBJECT(Boss, Enemy)
public:
    Boss() {}
    int32_t Armor() override { return 3; }
};

class Loot : public fakeapi::ScriptableObject
{
    PRAVIX_OBJECT(Loot, fakeapi::ScriptableObject)
public:
    Loot() {}
};
} // namespace queries

PRAVIX_DEFINE_CLASS(queries::IArmored, void, "Game.dll", "Game", "IArmored")
{
    c.Method("Armor", &queries::IArmored::Armor);
}
PRAVIX_DEFINE_CLASS(queries::Enemy, fakeapi::PravixBehaviour, "Game.dll", "Game", "Enemy") {}
PRAVIX_DEFINE_CLASS(queries::Boss, queries::Enemy, "Game.dll", "Game", "Boss")
{
    c.Implements<queries::IArmored>();
}
PRAVIX_DEFINE_CLASS(queries::Loot, fakeapi::ScriptableObject, "Game.dll", "Game", "Loot") {}

namespace
{
using Objects = std::vector<ManagedObjectPtr>;

ManagedObjectPtr TypeOf(pravix::Class* klass)
{
    return ManagedClassGetSystemType(klass);
}

Objects Elements(ManagedObjectPtr array)
{
    Objects objects;
    for (int32_t i = 0; i < ManagedArrayLength(array); i++)
        objects.push_back(ManagedArrayGetReference(array, i));
    return objects;
}

// Root (Enemy) > Child (Boss) > Hidden (Boss, inactive) > Deep (Enemy).
class ScriptComponentQueries : public ScriptPlayerLoopHarness
{
protected:
    void SetUp() override
    {
        ScriptPlayerLoopHarness::SetUp();
        m_Root = &AddScript(NewGameObject("Root"), "Enemy");
        m_Child = &Below("Child", "Boss", *m_Root);
        m_Hidden = &Below("Hidden", "Boss", *m_Child);
        m_Deep = &Below("Deep", "Enemy", *m_Hidden);
        m_Hidden->GetGameObjectPtr()->SetActive(false);
    }

    PravixBehaviour& Below(const char* name, const char* className, PravixBehaviour& parent)
    {
        PravixBehaviour& behaviour = AddScript(NewGameObject(name), className);
        static_cast<Transform*>(behaviour.GetGameObjectPtr()->FindTransform())
            ->SetParent(static_cast<Transform*>(parent.GetGameObjectPtr()->FindTransform()), kWorldPositionStays);
        return behaviour;
    }

    ComponentQuery Query(PravixBehaviour& start, pravix::Class* klass)
    {
        ComponentQuery query;
        query.gameObject = start.GetGameObjectPtr();
        query.type = TypeOf(klass);
        query.arrayOfAskedType = 1;
        return query;
    }

    PravixBehaviour* m_Root = nullptr;
    PravixBehaviour* m_Child = nullptr;
    PravixBehaviour* m_Hidden = nullptr;
    PravixBehaviour* m_Deep = nullptr;
};

TEST_F(ScriptComponentQueries, ASingleQueryFindsItsScriptComponentWithoutAllocating)
{
    ComponentQuery single = Query(*m_Deep, queries::Boss::StaticClass());
    single.single = 1;
    single.recursive = 1;
    single.direction = kQueryThisAndParents;
    single.includeInactive = 1;
    ASSERT_EQ(m_Hidden->GetInstance(), QueryComponents(single));
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (int i = 0; i < 10; i++)
        QueryComponents(single);
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
}

TEST_F(ScriptComponentQueries, ScriptComponentsAreFoundByTheirClassAndItsBasesInChildrenAndParents)
{
    ComponentQuery single = Query(*m_Root, queries::Boss::StaticClass());
    single.single = 1;
    EXPECT_EQ(nullptr, QueryComponents(single)) << "the object itself holds only an Enemy";
    single.type = TypeOf(queries::Enemy::StaticClass());
    EXPECT_EQ(m_Root->GetInstance(), QueryComponents(single));

    ComponentQuery inChildren = Query(*m_Root, queries::Boss::StaticClass());
    inChildren.single = 1;
    inChildren.recursive = 1;
    EXPECT_EQ(m_Child->GetInstance(), QueryComponents(inChildren));

    ComponentQuery all = Query(*m_Root, queries::Enemy::StaticClass());
    all.recursive = 1;
    EXPECT_EQ(Elements(QueryComponents(all)), (Objects{m_Root->GetInstance(), m_Child->GetInstance()}))
        << "an inactive child and what lies below it are passed over";
    all.includeInactive = 1;
    EXPECT_EQ(Elements(QueryComponents(all)),
              (Objects{m_Root->GetInstance(), m_Child->GetInstance(), m_Hidden->GetInstance(), m_Deep->GetInstance()}));

    ComponentQuery inParents = Query(*m_Deep, queries::Boss::StaticClass());
    inParents.single = 1;
    inParents.recursive = 1;
    inParents.direction = kQueryThisAndParents;
    EXPECT_EQ(m_Child->GetInstance(), QueryComponents(inParents))
        << "objects not active in their hierarchy are skipped on the way up";

    ComponentQuery armored = Query(*m_Root, queries::IArmored::StaticClass());
    armored.recursive = 1;
    armored.includeInactive = 1;
    EXPECT_EQ(Elements(QueryComponents(armored)), (Objects{m_Child->GetInstance(), m_Hidden->GetInstance()}));
}

TEST_F(ScriptComponentQueries, EngineTypesTakeTheFastPathAndListsAreFilledInPlace)
{
    GameObject& root = *m_Root->GetGameObjectPtr();
    EXPECT_EQ(GetOrCreateManagedWrapper(root.FindTransform()),
              GetComponentFastPath(root, TypeOf(fakeapi::Transform::StaticClass())));
    EXPECT_EQ(m_Root->GetInstance(), GetComponentFastPath(root, TypeOf(queries::Enemy::StaticClass())));

    auto* list = pravix::NewObject<pravix::List<pravix::Ref<queries::Enemy>>>();
    for (int i = 0; i < 5; i++)
        list->Add(pravix::NewObject<queries::Enemy>());
    ComponentQuery query = Query(*m_Root, queries::Enemy::StaticClass());
    query.recursive = 1;
    query.resultList = list;
    EXPECT_EQ(nullptr, QueryComponents(query));
    ASSERT_EQ(2, list->Count());
    EXPECT_EQ(m_Root->GetInstance(), static_cast<ManagedObjectPtr>((*list)[0].Get()));
    EXPECT_EQ(m_Child->GetInstance(), static_cast<ManagedObjectPtr>((*list)[1].Get()));

    query.type = nullptr;
    EXPECT_THROW(QueryComponents(query), pravix::Exception*);
}

TEST_F(ScriptComponentQueries, FindObjectsOfTypeKeepsActiveSceneObjectsAndScriptableObjects)
{
    ManagedObjectPtr loot = CreateScriptableObjectFromType(TypeOf(queries::Loot::StaticClass()), true);
    ASSERT_NE(nullptr, loot);
    // In instance-ID order: objects made at run time count down.
    ASSERT_LT(m_Child->GetInstanceID(), m_Root->GetInstanceID());
    EXPECT_EQ(Elements(FindAllObjectsOfType(TypeOf(queries::Enemy::StaticClass()), kFindSceneObjects)),
              (Objects{m_Child->GetInstance(), m_Root->GetInstance()}));
    EXPECT_EQ(Elements(FindAllObjectsOfType(TypeOf(queries::Loot::StaticClass()), kFindSceneObjects)), (Objects{loot}));
    EXPECT_EQ(
        4u, Elements(FindAllObjectsOfType(TypeOf(queries::Enemy::StaticClass()), kFindObjectsIncludingAssets)).size());
    Keep(ManagedObjectGetNative(loot));

    ExpectLoggedLine("FindAllObjectsOfType: Invalid Type");
    ExpectLoggedLine("FindAllObjectsOfType: The type has to be derived from TessalyEngine.Object. Type is IArmored.");
    LogCapture log;
    EXPECT_EQ(nullptr, FindAllObjectsOfType(nullptr, kFindSceneObjects));
    EXPECT_EQ(nullptr, FindAllObjectsOfType(TypeOf(queries::IArmored::StaticClass()), kFindSceneObjects));
    EXPECT_TRUE(log.Contains("FindAllObjectsOfType: Invalid Type"));
    EXPECT_TRUE(log.Contains("FindAllObjectsOfType: The type has to be derived from TessalyEngine.Object. Type is "
                             "IArmored."));
}
} // namespace
