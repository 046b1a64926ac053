#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"
#include "Runtime/Pravix/tests/FakeEngineAssembly.h"
#include "Runtime/Pravix/tests/SampleUnit.h"

// How engine code meets a managed class: only through the adapter and ManagedInvocation.
namespace
{
template <class T> T ReadField(ManagedObjectPtr object, ManagedClassHandle klass, const char* name)
{
    ManagedFieldHandle field = ManagedClassGetFieldByName(klass, name);
    EXPECT_NE(nullptr, field) << name;
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(object) + ManagedFieldGetOffset(field), sizeof(T));
    return value;
}

class SampleUnit : public testing::Test
{
protected:
    fakeengine::ScopedEngineImages images;
    ManagedClassHandle unitClass = FindManagedClassInImage("Game.dll", "Game", "Unit");
    ManagedClassHandle archerClass = FindManagedClassInImage("Game", "Game", "Archer");
};

TEST_F(SampleUnit, IsFoundByNameWithItsFieldsInDeclarationOrder)
{
    ASSERT_NE(nullptr, unitClass);
    ASSERT_NE(nullptr, archerClass);
    EXPECT_STREQ("Game.dll", ManagedClassGetAssemblyName(unitClass));
    EXPECT_EQ(unitClass, ManagedClassGetParent(archerClass));
    EXPECT_TRUE(ManagedClassIsSubclassOf(archerClass, FindManagedClassInImage("Game.dll", "Game", "IDamageable")));
    EXPECT_FALSE(ManagedClassHasParent(archerClass, FindManagedClassInImage("Game.dll", "Game", "IDamageable")));

    dynamic_array<ManagedFieldHandle> fields;
    ManagedClassGetFields(unitClass, fields);
    const char* expected[] = {"health", "speed", "displayName", "stepsWalked", "died"};
    ASSERT_EQ(5u, fields.size());
    for (size_t i = 0; i < fields.size(); i++)
        EXPECT_STREQ(expected[i], ManagedFieldGetName(fields[i]));
    EXPECT_EQ(pravix::kElementI4, ManagedTypeGetKind(ManagedFieldGetType(fields[0])));
    EXPECT_EQ(pravix::kElementR4, ManagedTypeGetKind(ManagedFieldGetType(fields[1])));
    EXPECT_EQ(pravix::kElementString, ManagedTypeGetKind(ManagedFieldGetType(fields[2])));
    EXPECT_EQ(pravix::kFieldPrivate | pravix::kFieldNotSerialized, ManagedFieldGetFlags(fields[4]));
}

TEST_F(SampleUnit, IsCreatedWithoutThenWithItsConstructor)
{
    ManagedObjectPtr unit = ManagedObjectNew(archerClass);
    EXPECT_EQ(archerClass, ManagedObjectGetClass(unit));
    EXPECT_EQ(0, ReadField<int32_t>(unit, archerClass, "health"));
    EXPECT_EQ(0, ReadField<int32_t>(unit, archerClass, "arrows"));
    EXPECT_EQ(nullptr, ReadField<ManagedObjectPtr>(unit, archerClass, "displayName"));

    ManagedObjectPtr exception = nullptr;
    ManagedObjectRunConstructorCatching(unit, &exception);
    EXPECT_EQ(nullptr, exception);
    EXPECT_EQ(archerClass, ManagedObjectGetClass(unit));
    EXPECT_EQ(100, ReadField<int32_t>(unit, archerClass, "health"));
    EXPECT_EQ(2.5f, ReadField<float>(unit, archerClass, "speed"));
    EXPECT_EQ(12, ReadField<int32_t>(unit, archerClass, "arrows"));
    EXPECT_EQ("Archer", ManagedStringToUTF8(ReadField<ManagedObjectPtr>(unit, archerClass, "displayName")));
}

TEST_F(SampleUnit, MethodsAreInvokedByNameWithTypedArguments)
{
    ManagedObjectPtr unit = ManagedObjectNew(unitClass);
    ManagedObjectRunConstructor(unit);
    ManagedObjectPtr exception = nullptr;

    ManagedInvocation damage(unit, "TakeDamage");
    damage.AddInt(30);
    EXPECT_EQ(70, damage.InvokeInt(&exception));

    ManagedInvocation heal(unit, "Heal");
    heal.AddFloat(60.0f);
    heal.AddBoolean(true);
    ManagedObjectPtr healed = heal.Invoke(&exception);
    ASSERT_NE(nullptr, healed);
    EXPECT_EQ(130.0f, *static_cast<float*>(ManagedObjectUnbox(healed)));
}

TEST_F(SampleUnit, VirtualAndInterfaceCallsRunTheOverride)
{
    ManagedObjectPtr archer = ManagedObjectNew(archerClass);
    ManagedObjectRunConstructor(archer);
    ManagedObjectPtr exception = nullptr;

    const ManagedMethodHandle describe = FindManagedMethod(unitClass, "Describe", 0);
    const ManagedMethodHandle archerDescribe = ManagedObjectGetVirtualMethod(archer, describe);
    EXPECT_EQ(archerClass, ManagedMethodGetClass(archerDescribe));
    EXPECT_EQ("Archer with arrows", ManagedStringToUTF8(ManagedInvocation(archer, describe).Invoke(&exception)));

    const ManagedMethodHandle takeDamage =
        FindManagedMethod(FindManagedClassInImage("Game.dll", "Game", "IDamageable"), "TakeDamage", 1);
    EXPECT_EQ(unitClass, ManagedMethodGetClass(ManagedObjectGetVirtualMethod(archer, takeDamage)));
    ManagedInvocation hit(archer, takeDamage);
    hit.AddInt(500);
    EXPECT_EQ(0, hit.InvokeInt(&exception));
}

TEST_F(SampleUnit, TheDiedEventFiresOnce)
{
    pravix::Ref<Game::Unit> unit = pravix::New<Game::Unit>();
    static int deaths = 0;
    deaths = 0;
    auto* handler = Game::Unit::DiedHandler::Create([](Game::Unit* who) { deaths += who->health == 0 ? 1 : 100; });
    unit->AddDied(handler);
    unit->TakeDamage(60);
    unit->TakeDamage(60);
    unit->TakeDamage(60);
    EXPECT_EQ(1, deaths);
    unit->RemoveDied(handler);
    EXPECT_EQ(nullptr, unit->died.Get());
}

TEST_F(SampleUnit, ItsCoroutineIsSteppedThroughIEnumerator)
{
    ManagedObjectPtr unit = ManagedObjectNew(unitClass);
    ManagedObjectRunConstructor(unit);
    ManagedObjectPtr exception = nullptr;

    ManagedInvocation patrol(unit, "Patrol");
    patrol.AddInt(3);
    ManagedObjectPtr enumerator = patrol.Invoke(&exception);
    ASSERT_NE(nullptr, enumerator);
    ManagedClassHandle iEnumerator = FindManagedClassInImage("mscorlib", "System.Collections", "IEnumerator");
    EXPECT_TRUE(ManagedClassIsSubclassOf(ManagedObjectGetClass(enumerator), iEnumerator));
    EXPECT_EQ(0, ReadField<int32_t>(unit, unitClass, "stepsWalked"));

    const ManagedMethodHandle moveNext = FindManagedMethod(iEnumerator, "MoveNext", 0);
    int steps = 0;
    while (ManagedInvocation(enumerator, moveNext).InvokeBoolean(&exception))
        steps++;
    EXPECT_EQ(3, steps);
    EXPECT_EQ(3, ReadField<int32_t>(unit, unitClass, "stepsWalked"));
}
} // namespace
