#include <gtest/gtest.h>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/MethodInfo.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/Attributes.h"

namespace contextmenutest
{
using pravix::Ref;
using pravix::RuntimeType;
using TessalyEngine::ContextMenuEntryAttribute;

RuntimeType* TypeOf(pravix::Class* klass)
{
    return static_cast<RuntimeType*>(klass->SystemType());
}

TEST(ContextMenuEntryAttribute, ReflectionBuildsItWithEachConstructor)
{
    pravix::Class* klass = pravix::FindClassByFullName("TessalyEngine.ContextMenuEntryAttribute");
    ASSERT_EQ(ContextMenuEntryAttribute::StaticClass(), klass);
    RuntimeType* type = TypeOf(klass);
    RuntimeType* string = TypeOf(pravix::String::StaticClass());
    RuntimeType* boolean = TypeOf(pravix::ClassOf<bool>());
    RuntimeType* int32 = TypeOf(pravix::ClassOf<int32_t>());

    struct Case
    {
        std::initializer_list<Ref<RuntimeType>> parameters;
        std::initializer_list<Ref<pravix::Object>> arguments;
        bool validate;
        int32_t priority;
    };
    const Case cases[] = {
        {{string}, {pravix::Str("Reset")}, false, 1000000},
        {{string, boolean}, {pravix::Str("Reset"), pravix::BoxValue<bool>(true)}, true, 1000000},
        {{string, boolean, int32},
         {pravix::Str("Reset"), pravix::BoxValue<bool>(false), pravix::BoxValue<int32_t>(-3)},
         false,
         -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.parameters.size() << " parameters");
        pravix::ConstructorInfo* constructor =
            type->GetConstructor(pravix::Array<Ref<RuntimeType>>::From(c.parameters));
        ASSERT_NE(nullptr, constructor);
        auto* entry = static_cast<ContextMenuEntryAttribute*>(
            constructor->Invoke(pravix::Array<Ref<pravix::Object>>::From(c.arguments)));
        ASSERT_EQ(klass, entry->GetClass());
        EXPECT_EQ("Reset", entry->itemName->ToUTF8());
        EXPECT_EQ(c.validate, entry->validate);
        EXPECT_EQ(c.priority, entry->priority);
    }
    EXPECT_TRUE(TypeOf(pravix::Attribute::StaticClass())->IsAssignableFrom(type));
}
} // namespace contextmenutest
