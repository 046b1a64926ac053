#include <gtest/gtest.h>

#include <string>

#include "managed/engine/AttributeHelperEngine.h"
#include "managed/engine/Attributes.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace attributetest
{
#define ATTRIBUTE_TEST_SCRIPT(Name, Base)                                                                              \
    class Name : public Base                                                                                           \
    {                                                                                                                  \
        PRAVIX_OBJECT(Name, Base)                                                                                      \
    public:                                                                                                            \
        Name() = default;                                                                                              \
    };
ATTRIBUTE_TEST_SCRIPT(Unit, TessalyEngine::PravixBehaviour)
ATTRIBUTE_TEST_SCRIPT(Soldier, Unit)
ATTRIBUTE_TEST_SCRIPT(Captain, Soldier)
ATTRIBUTE_TEST_SCRIPT(Crate, TessalyEngine::PravixBehaviour)
ATTRIBUTE_TEST_SCRIPT(Barrel, Crate)
#undef ATTRIBUTE_TEST_SCRIPT
} // namespace attributetest

PRAVIX_DEFINE_CLASS(attributetest::Unit, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "AttributeUnit")
{
    c.Attribute<TessalyEngine::DisallowMultipleInclusion>();
    c.Attribute<TessalyEngine::RequiredComponents>(
        static_cast<pravix::RuntimeType*>(TessalyEngine::Transform::StaticClass()->SystemType()));
    c.Attribute<TessalyEngine::DefaultExecutionOrder>(-50);
}
PRAVIX_DEFINE_CLASS(attributetest::Soldier, attributetest::Unit, "Game.dll", "Game", "AttributeSoldier")
{
    c.Attribute<TessalyEngine::DisallowMultipleInclusion>();
    c.Attribute<TessalyEngine::RunInEditMode>();
}
PRAVIX_DEFINE_CLASS(attributetest::Captain, attributetest::Soldier, "Game.dll", "Game", "AttributeCaptain")
{
    c.Attribute<TessalyEngine::RequiredComponents>(
        static_cast<pravix::RuntimeType*>(attributetest::Crate::StaticClass()->SystemType()));
    c.Attribute<TessalyEngine::DefaultExecutionOrder>(7);
}
PRAVIX_DEFINE_CLASS(attributetest::Crate, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "AttributeCrate") {}
PRAVIX_DEFINE_CLASS(attributetest::Barrel, attributetest::Crate, "Game.dll", "Game", "AttributeBarrel")
{
    c.Attribute<TessalyEngine::RequiredComponents>(
        static_cast<pravix::RuntimeType*>(TessalyEngine::Transform::StaticClass()->SystemType()));
}

namespace
{
using TessalyEngine::AttributeHelperEngine;

pravix::RuntimeType* TypeOf(pravix::Class* klass)
{
    return static_cast<pravix::RuntimeType*>(klass->SystemType());
}

std::string Names(pravix::Array<pravix::Ref<pravix::RuntimeType>>* types)
{
    if (types == nullptr)
        return "null";
    std::string names;
    for (int32_t i = 0; i < types->Length(); i++)
        names += (types->Data()[i] ? types->Data()[i]->GetName()->ToUTF8() : std::string("null")) + " ";
    return names;
}

std::string NameOf(pravix::RuntimeType* type)
{
    return type == nullptr ? "null" : type->GetName()->ToUTF8();
}
} // namespace

// Unit (right below the stop class) requires a Transform and disallows a second instance; Soldier derives
// from it and disallows too; Captain derives from Soldier and requires a Crate; Barrel, two levels below,
// requires a Transform.
TEST(AttributeHelperEngine, QueriesWalkTheClassAndItsBasesUpToPravixBehaviour)
{
    struct Case
    {
        pravix::Class* klass;
        const char* disallowing;
        const char* required;
        bool editMode;
        int32_t order;
    };
    const Case cases[] = {
        {attributetest::Unit::StaticClass(), "AttributeUnit", "Transform null null ", false, -50},
        {attributetest::Soldier::StaticClass(), "AttributeUnit", "Transform null null ", true, -50},
        {attributetest::Captain::StaticClass(), "AttributeUnit", "AttributeCrate Transform ", true, 7},
        {attributetest::Crate::StaticClass(), "null", "null", false, 0},
        {attributetest::Barrel::StaticClass(), "null", "Transform ", false, 0},
        {TessalyEngine::PravixBehaviour::StaticClass(), "null", "null", false, 0},
    };
    for (const Case& row : cases)
    {
        pravix::RuntimeType* type = TypeOf(row.klass);
        EXPECT_EQ(row.disallowing, NameOf(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(type)))
            << row.klass->name;
        EXPECT_EQ(row.required, Names(AttributeHelperEngine::GetRequiredComponents(type))) << row.klass->name;
        EXPECT_EQ(row.editMode, AttributeHelperEngine::CheckIsEditorScript(type)) << row.klass->name;
        EXPECT_EQ(row.order, AttributeHelperEngine::GetDefaultExecutionOrderFor(type)) << row.klass->name;
    }
}

TEST(AttributeHelperEngine, DefaultParameterValueComparesItsValues)
{
    using TessalyEngine::DefaultParameterValue;
    auto* a = pravix::NewObject<DefaultParameterValue>(pravix::Str("3"));
    auto* same = pravix::NewObject<DefaultParameterValue>(pravix::Str("3"));
    auto* other = pravix::NewObject<DefaultParameterValue>(pravix::Str("4"));
    auto* empty = pravix::NewObject<DefaultParameterValue>(static_cast<pravix::String*>(nullptr));
    EXPECT_TRUE(a->Equals(same));
    EXPECT_EQ(a->GetHashCode(), same->GetHashCode());
    EXPECT_FALSE(a->Equals(other));
    EXPECT_FALSE(a->Equals(empty));
    EXPECT_FALSE(a->Equals(pravix::Str("3")));
    EXPECT_TRUE(empty->Equals(pravix::NewObject<DefaultParameterValue>(static_cast<pravix::String*>(nullptr))));
    EXPECT_EQ(8.0f, pravix::NewObject<TessalyEngine::InspectorSpacing>()->height);
}
