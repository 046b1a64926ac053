#include <gtest/gtest.h>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/FieldInfo.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/MethodInfo.h"
#include "Platform/Pravix/SystemType.h"

namespace reflectiontest
{
class Tag : public pravix::Object
{
    PRAVIX_OBJECT(Tag, pravix::Object)
public:
    Tag() = default;
    Tag(pravix::String* text, int32_t value) : label(text), weight(value) {}
    pravix::Ref<pravix::String> label;
    int32_t weight = 0;
};

class Marker : public pravix::Object
{
    PRAVIX_OBJECT(Marker, pravix::Object)
public:
    Marker() = default;
};

struct Point
{
    PRAVIX_VALUE_TYPE(Point)
    int32_t x;
    int32_t y;
    int32_t Sum() { return x + y; }
};

class Robot : public pravix::Object
{
    PRAVIX_OBJECT(Robot, pravix::Object)
public:
    Robot() = default;
    explicit Robot(int32_t initial) : power(initial) {}
    int32_t power = 0;

    int32_t Charge(int32_t amount) { return power += amount; }
    pravix::String* Describe(pravix::Object*) { return pravix::Str("object"); }
    pravix::String* DescribeText(pravix::String*) { return pravix::Str("text"); }
    void Read(int32_t& out) { out = power; }
    void Fail() { pravix::Throw(pravix::NewObject<pravix::FormatException>(pravix::Str("no"))); }
    void Rest() { power = 0; }
    int32_t Unlisted(int32_t amount) { return amount; }
    static int32_t Count() { return 3; }
};

class BigRobot : public Robot
{
    PRAVIX_OBJECT(BigRobot, Robot)
public:
    BigRobot() = default;
    int32_t Lift() { return power * 2; }
};

// Its message is registered before its table, whose first entry is a class attribute.
class Sentry : public pravix::Object
{
    PRAVIX_OBJECT(Sentry, pravix::Object)
public:
    Sentry() = default;
    PRAVIX_MESSAGE(void, Watch) {}
};
// Members by name: two public fields, a private one, a property and a read-only one.
class Gauge : public pravix::Object
{
    PRAVIX_OBJECT(Gauge, pravix::Object)
public:
    Gauge() = default;
    int32_t level = 0;
    pravix::Ref<pravix::String> label;
    float secret = 0;
    float scale = 1;
    float GetScale() { return scale; }
    void SetScale(float value) { scale = value; }
    int32_t GetTotal() { return level * 10; }
};

class BigGauge : public Gauge
{
    PRAVIX_OBJECT(BigGauge, Gauge)
public:
    BigGauge() = default;
};
} // namespace reflectiontest

PRAVIX_DEFINE_CLASS(reflectiontest::Gauge, pravix::Object, "PravixTests.dll", "ReflectionTest", "Gauge")
{
    c.Field("level", &reflectiontest::Gauge::level);
    c.Field("label", &reflectiontest::Gauge::label);
    c.Field("secret", &reflectiontest::Gauge::secret, pravix::kFieldPrivate);
    c.Method("get_Scale", &reflectiontest::Gauge::GetScale);
    c.Method("set_Scale", &reflectiontest::Gauge::SetScale);
    c.Method("get_Total", &reflectiontest::Gauge::GetTotal);
}
PRAVIX_DEFINE_CLASS(reflectiontest::BigGauge, reflectiontest::Gauge, "PravixTests.dll", "ReflectionTest", "BigGauge") {}

PRAVIX_DEFINE_CLASS(reflectiontest::Tag, pravix::Object, "PravixTests.dll", "ReflectionTest", "Tag")
{
    c.Constructor<pravix::String*, int32_t>();
}
PRAVIX_DEFINE_CLASS(reflectiontest::Marker, pravix::Object, "PravixTests.dll", "ReflectionTest", "Marker") {}
PRAVIX_DEFINE_VALUE_TYPE(reflectiontest::Point, "PravixTests.dll", "ReflectionTest", "Point")
{
    c.Field("x", &reflectiontest::Point::x);
    c.Field("y", &reflectiontest::Point::y);
    c.Method("Sum", &reflectiontest::Point::Sum);
}
PRAVIX_DEFINE_CLASS(reflectiontest::Robot, pravix::Object, "PravixTests.dll", "ReflectionTest", "Robot")
{
    c.Attribute<reflectiontest::Tag>("robot", 2);
    c.Attribute<reflectiontest::Marker>();
    c.Constructor<int32_t>();
    c.Method("Charge", &reflectiontest::Robot::Charge);
    c.Attribute<reflectiontest::Marker>();
    c.Method("Describe", &reflectiontest::Robot::Describe);
    c.Method("Describe", &reflectiontest::Robot::DescribeText);
    c.Method("Read", &reflectiontest::Robot::Read).ParameterMarks(0, pravix::kParameterOut);
    c.Method("Rest", &reflectiontest::Robot::Rest);
    c.Method("Fail", &reflectiontest::Robot::Fail);
    c.Method("Count", &reflectiontest::Robot::Count);
}
PRAVIX_DEFINE_CLASS(reflectiontest::BigRobot, reflectiontest::Robot, "PravixTests.dll", "ReflectionTest", "BigRobot")
{
    c.Attribute<reflectiontest::Marker>();
    c.Method("Lift", &reflectiontest::BigRobot::Lift);
}
PRAVIX_DEFINE_CLASS(reflectiontest::Sentry, pravix::Object, "PravixTests.dll", "ReflectionTest", "Sentry")
{
    c.Attribute<reflectiontest::Marker>();
}

namespace
{
using pravix::Ref;
using pravix::RuntimeType;
using reflectiontest::BigRobot;
using reflectiontest::Robot;

constexpr int32_t kInstanceMembers = pravix::kBindingInstance | pravix::kBindingPublic | pravix::kBindingNonPublic;

RuntimeType* TypeOf(pravix::Class* klass)
{
    return static_cast<RuntimeType*>(klass->SystemType());
}

template <class... T> pravix::Array<Ref<RuntimeType>>* Types(T*... classes)
{
    return pravix::Array<Ref<RuntimeType>>::From({Ref<RuntimeType>(TypeOf(classes))...});
}

pravix::Array<Ref<pravix::Object>>* Args(std::initializer_list<Ref<pravix::Object>> values)
{
    return pravix::Array<Ref<pravix::Object>>::From(values);
}

TEST(Reflection, TypeNamesBasesAssignabilityAndPrimitives)
{
    RuntimeType* big = TypeOf(BigRobot::StaticClass());
    EXPECT_EQ(big, RuntimeType::GetType(pravix::Str("ReflectionTest.BigRobot")));
    EXPECT_EQ(nullptr, RuntimeType::GetType(pravix::Str("ReflectionTest.Nothing")));
    EXPECT_EQ("BigRobot", big->GetName()->ToUTF8());
    EXPECT_EQ("ReflectionTest.BigRobot", big->GetFullName()->ToUTF8());
    EXPECT_EQ("ReflectionTest", big->GetNamespace()->ToUTF8());
    EXPECT_EQ(TypeOf(Robot::StaticClass()), big->GetBaseType());
    EXPECT_EQ(TypeOf(pravix::Object::StaticClass()), big->GetBaseType()->GetBaseType());
    EXPECT_EQ(nullptr, TypeOf(pravix::Object::StaticClass())->GetBaseType());
    EXPECT_TRUE(TypeOf(Robot::StaticClass())->IsAssignableFrom(big));
    EXPECT_FALSE(big->IsAssignableFrom(TypeOf(Robot::StaticClass())));
    EXPECT_FALSE(big->IsAssignableFrom(nullptr));

    struct Case
    {
        pravix::Class* klass;
        bool primitive;
    };
    const Case cases[] = {{pravix::ClassOf<int32_t>(), true},     {pravix::ClassOf<double>(), true},
                          {pravix::ClassOf<bool>(), true},        {pravix::ClassOf<char16_t>(), true},
                          {pravix::String::StaticClass(), false}, {reflectiontest::Point::StaticClass(), false},
                          {Robot::StaticClass(), false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.primitive, TypeOf(c.klass)->IsPrimitive()) << c.klass->fullName;
}

TEST(Reflection, MethodsByNameBindingFlagsAndParameterTypes)
{
    RuntimeType* robot = TypeOf(Robot::StaticClass());
    RuntimeType* big = TypeOf(BigRobot::StaticClass());
    pravix::MethodInfo* text =
        robot->GetMethod(pravix::Str("Describe"), kInstanceMembers, Types(pravix::String::StaticClass()));
    pravix::MethodInfo* object =
        robot->GetMethod(pravix::Str("Describe"), kInstanceMembers, Types(pravix::Object::StaticClass()));
    ASSERT_NE(nullptr, text);
    ASSERT_NE(nullptr, object);
    EXPECT_NE(text, object) << "the exact parameter type wins";
    EXPECT_EQ(object, robot->GetMethod(pravix::Str("Describe"), kInstanceMembers, Types(Robot::StaticClass())))
        << "an assignable type fits the object overload";
    EXPECT_THROW(robot->GetMethod(pravix::Str("Describe"), kInstanceMembers, nullptr),
                 pravix::AmbiguousMatchException*);

    EXPECT_EQ(nullptr, robot->GetMethod(pravix::Str("Count"), kInstanceMembers, nullptr));
    EXPECT_NE(nullptr,
              robot->GetMethod(pravix::Str("Count"), pravix::kBindingStatic | pravix::kBindingPublic, nullptr));
    EXPECT_NE(nullptr, robot->GetMethod(pravix::Str("charge"), kInstanceMembers | pravix::kBindingIgnoreCase, nullptr));
    EXPECT_EQ(nullptr, robot->GetMethod(pravix::Str("charge"), kInstanceMembers, nullptr));
    EXPECT_EQ(robot->GetMethod(pravix::Str("Charge"), kInstanceMembers, nullptr),
              big->GetMethod(pravix::Str("Charge"), kInstanceMembers, nullptr))
        << "inherited";
    EXPECT_EQ(nullptr, big->GetMethod(pravix::Str("Charge"), kInstanceMembers | pravix::kBindingDeclaredOnly, nullptr));
    EXPECT_EQ(nullptr, robot->GetMethod(pravix::Str("Charge"), pravix::kBindingInstance, nullptr))
        << "neither public nor non-public";
}

TEST(Reflection, AMethodsNameIsTheInternedStringMadeOnce)
{
    pravix::MethodInfo* charge =
        TypeOf(Robot::StaticClass())->GetMethod(pravix::Str("Charge"), kInstanceMembers, nullptr);
    pravix::String* name = charge->GetName();
    const uint64_t before = pravix::ThreadAllocationCount();
    EXPECT_EQ(charge->GetName(), name);
    EXPECT_EQ(pravix::ThreadAllocationCount(), before);
    EXPECT_EQ(pravix::String::Intern(pravix::Str("Charge")), name);
}

TEST(Reflection, InvokeConvertsChecksAndWrapsExceptions)
{
    Robot* robot = pravix::NewObject<Robot>();
    RuntimeType* type = TypeOf(Robot::StaticClass());
    pravix::MethodInfo* charge = type->GetMethod(pravix::Str("Charge"), kInstanceMembers, nullptr);
    EXPECT_EQ(5, pravix::Unbox<int32_t>(charge->Invoke(robot, Args({pravix::BoxValue<int32_t>(5)}))));
    EXPECT_EQ(5, pravix::Unbox<int32_t>(charge->Invoke(robot, Args({nullptr})))) << "null is the zero value";

    EXPECT_THROW(charge->Invoke(robot, Args({pravix::BoxValue<float>(1.0f)})), pravix::ArgumentException*);
    EXPECT_THROW(charge->Invoke(robot, Args({})), pravix::TargetParameterCountException*);
    EXPECT_THROW(charge->Invoke(nullptr, Args({pravix::BoxValue<int32_t>(1)})), pravix::TargetException*);
    EXPECT_THROW(charge->Invoke(pravix::Str("not a robot"), Args({pravix::BoxValue<int32_t>(1)})),
                 pravix::TargetException*);

    auto* readArgs = Args({nullptr});
    type->GetMethod(pravix::Str("Read"), kInstanceMembers, nullptr)->Invoke(robot, readArgs);
    EXPECT_EQ(5, pravix::Unbox<int32_t>(readArgs->Data()[0])) << "a by-ref parameter is written back";

    EXPECT_EQ(3, pravix::Unbox<int32_t>(
                     type->GetMethod(pravix::Str("Count"), pravix::kBindingStatic | pravix::kBindingPublic, nullptr)
                         ->Invoke(nullptr, Args({}))));
    reflectiontest::Point point{2, 3};
    pravix::MethodInfo* sum =
        TypeOf(reflectiontest::Point::StaticClass())->GetMethod(pravix::Str("Sum"), kInstanceMembers, nullptr);
    EXPECT_EQ(5, pravix::Unbox<int32_t>(sum->Invoke(pravix::BoxValue(point), Args({}))));

    try
    {
        type->GetMethod(pravix::Str("Fail"), kInstanceMembers, nullptr)->Invoke(robot, Args({}));
        FAIL() << "no exception";
    }
    catch (pravix::TargetInvocationException* exception)
    {
        ASSERT_NE(nullptr, exception->GetInnerException());
        EXPECT_EQ(pravix::FormatException::StaticClass(), exception->GetInnerException()->GetClass());
    }
}

TEST(Reflection, InvokeMemberFindsTheMethodThatTakesTheArguments)
{
    constexpr int32_t kInvokeFlags = kInstanceMembers | pravix::kBindingInvokeMethod;
    Robot* robot = pravix::NewObject<Robot>();
    RuntimeType* type = TypeOf(Robot::StaticClass());
    EXPECT_EQ("text", static_cast<pravix::String*>(type->InvokeMember(pravix::Str("Describe"), kInvokeFlags, nullptr,
                                                                      robot, Args({pravix::Str("x")})))
                          ->ToUTF8());
    EXPECT_EQ("object", static_cast<pravix::String*>(
                            type->InvokeMember(pravix::Str("Describe"), kInvokeFlags, nullptr, robot, Args({robot})))
                            ->ToUTF8());
    EXPECT_EQ(4, pravix::Unbox<int32_t>(type->InvokeMember(pravix::Str("Charge"), kInvokeFlags, nullptr, robot,
                                                           Args({pravix::BoxValue<int32_t>(4)}))));
    EXPECT_THROW(type->InvokeMember(pravix::Str("Charge"), kInvokeFlags, nullptr, robot, Args({pravix::Str("4")})),
                 pravix::MissingMethodException*);
    EXPECT_THROW(type->InvokeMember(pravix::Str("Jump"), kInvokeFlags, nullptr, robot, nullptr),
                 pravix::MissingMethodException*);
}

TEST(Reflection, ConstructorsByParameterTypes)
{
    RuntimeType* type = TypeOf(Robot::StaticClass());
    pravix::ConstructorInfo* withPower = type->GetConstructor(Types(pravix::ClassOf<int32_t>()));
    ASSERT_NE(nullptr, withPower);
    auto* built = static_cast<Robot*>(withPower->Invoke(Args({pravix::BoxValue<int32_t>(7)})));
    EXPECT_EQ(Robot::StaticClass(), built->GetClass());
    EXPECT_EQ(7, built->power);
    pravix::ConstructorInfo* plain = type->GetConstructor(nullptr);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(0, static_cast<Robot*>(plain->Invoke(Args({})))->power);
    EXPECT_EQ(nullptr, type->GetConstructor(Types(pravix::String::StaticClass())));
}

TEST(Reflection, AClassAttributeBeforeTheTableGoesToTheClassNotToADeclaredMessage)
{
    RuntimeType* sentry = TypeOf(reflectiontest::Sentry::StaticClass());
    EXPECT_EQ(1, sentry->GetCustomAttributes(false)->Length());
    EXPECT_EQ(0, sentry->GetMethod(pravix::Str("Watch"), kInstanceMembers, nullptr)->GetCustomAttributes()->Length());
}

TEST(Reflection, CustomAttributesAreBuiltWithTheirArguments)
{
    RuntimeType* robot = TypeOf(Robot::StaticClass());
    pravix::Array<Ref<pravix::Object>>* attributes = robot->GetCustomAttributes(false);
    ASSERT_EQ(2, attributes->Length());
    auto* tag = static_cast<reflectiontest::Tag*>(attributes->Data()[0].Get());
    ASSERT_EQ(reflectiontest::Tag::StaticClass(), tag->GetClass());
    EXPECT_EQ("robot", tag->label->ToUTF8());
    EXPECT_EQ(2, tag->weight);
    EXPECT_EQ(reflectiontest::Marker::StaticClass(), attributes->Data()[1]->GetClass());
    EXPECT_NE(tag, robot->GetCustomAttributes(false)->Data()[0].Get()) << "each query builds new instances";

    RuntimeType* big = TypeOf(BigRobot::StaticClass());
    EXPECT_EQ(1, big->GetCustomAttributes(false)->Length());
    EXPECT_EQ(3, big->GetCustomAttributes(true)->Length());
    EXPECT_EQ(1, robot->GetMethod(pravix::Str("Charge"), kInstanceMembers, nullptr)->GetCustomAttributes()->Length());
    EXPECT_EQ(0, robot->GetMethod(pravix::Str("Read"), kInstanceMembers, nullptr)->GetCustomAttributes()->Length());
}

TEST(Reflection, GenericInstancesFromTheirDefinition)
{
    RuntimeType* ints = TypeOf(pravix::List<int32_t>::StaticClass());
    RuntimeType* objects = TypeOf(pravix::List<Ref<pravix::Object>>::StaticClass());
    RuntimeType* robots = TypeOf(pravix::List<Ref<Robot>>::StaticClass());
    RuntimeType* definition = ints->GetGenericTypeDefinition();
    EXPECT_TRUE(definition->IsGenericTypeDefinition());
    EXPECT_FALSE(ints->IsGenericTypeDefinition());
    EXPECT_TRUE(ints->IsGenericType());
    EXPECT_EQ(definition, robots->GetGenericTypeDefinition());
    EXPECT_EQ(definition, RuntimeType::GetType(pravix::Str("System.Collections.Generic.List`1")));
    ASSERT_EQ(1, robots->GetGenericArguments()->Length());
    EXPECT_EQ(TypeOf(Robot::StaticClass()), robots->GetGenericArguments()->Data()[0].Get());

    EXPECT_EQ(ints, definition->MakeGenericType(Types(pravix::ClassOf<int32_t>())));
    EXPECT_EQ(robots, definition->MakeGenericType(Types(Robot::StaticClass())));
    EXPECT_EQ(objects, definition->MakeGenericType(Types(BigRobot::StaticClass())))
        << "a reference type without its own instance shares the one over Object";
    EXPECT_THROW(definition->MakeGenericType(Types(pravix::ClassOf<uint16_t>())), pravix::NotSupportedException*);
    EXPECT_THROW(definition->MakeGenericType(Types(Robot::StaticClass(), Robot::StaticClass())),
                 pravix::ArgumentException*);
    EXPECT_THROW(ints->MakeGenericType(Types(Robot::StaticClass())), pravix::InvalidOperationException*);
    EXPECT_THROW(TypeOf(Robot::StaticClass())->GetGenericTypeDefinition(), pravix::InvalidOperationException*);

    RuntimeType* map = TypeOf(pravix::Dictionary<Ref<pravix::String>, int32_t>::StaticClass());
    EXPECT_EQ(map, map->GetGenericTypeDefinition()->MakeGenericType(
                       Types(pravix::String::StaticClass(), pravix::ClassOf<int32_t>())));
}
} // namespace

TEST(Reflection, DelegatesKnowTheRegisteredMethodTheyAreBoundTo)
{
    auto* robot = pravix::NewObject<reflectiontest::BigRobot>();
    using Charger = pravix::Delegate<int32_t(int32_t)>;
    const pravix::Method* charge = Charger::Create(robot, &reflectiontest::Robot::Charge)->GetMethod();
    ASSERT_NE(charge, nullptr) << "registered on the base class";
    EXPECT_STREQ(charge->name, "Charge");
    EXPECT_EQ(Charger::Create(robot, &reflectiontest::Robot::Unlisted)->GetMethod(), nullptr);
    EXPECT_EQ(charge->ParameterMarks(0), 0u);

    auto* type = static_cast<pravix::RuntimeType*>(reflectiontest::Robot::StaticClass()->SystemType());
    const pravix::Method* read =
        type->GetMethod(pravix::Str("Read"), pravix::kBindingInstance | pravix::kBindingPublic, nullptr)->GetMethod();
    EXPECT_EQ(read->ParameterMarks(0), pravix::kParameterOut);
    const pravix::Method* rest =
        type->GetMethod(pravix::Str("Rest"), pravix::kBindingInstance | pravix::kBindingPublic, nullptr)->GetMethod();
    robot->power = 5;
    auto* bound = pravix::Delegate<void()>::Bind(robot, rest);
    bound->Invoke();
    EXPECT_EQ(robot->power, 0);
    EXPECT_EQ(bound->GetMethod(), rest);
    EXPECT_TRUE(bound->Equals(pravix::Delegate<void()>::Bind(robot, rest)));
}

namespace
{
using reflectiontest::BigGauge;
using reflectiontest::Gauge;

constexpr int32_t kPublicInstance = pravix::kBindingInstance | pravix::kBindingPublic;

TEST(Reflection, FieldsByNameReadAndWriteOnlyWhatTheirTypeTakes)
{
    auto* gauge = pravix::NewObject<BigGauge>();
    RuntimeType* type = TypeOf(gauge->GetClass());
    pravix::FieldInfo* level = type->GetField(pravix::Str("level"), kPublicInstance);
    ASSERT_NE(level, nullptr) << "a base's public field";
    EXPECT_EQ(level, type->GetField(pravix::Str("level"), kPublicInstance)) << "one object per field";
    EXPECT_EQ(level->GetFieldType()->GetTypeClass(), pravix::ClassOf<int32_t>());
    level->SetValue(gauge, pravix::BoxValue<int32_t>(7));
    EXPECT_EQ(gauge->level, 7);
    EXPECT_EQ(pravix::Unbox<int32_t>(level->GetValue(gauge)), 7);
    EXPECT_THROW(level->SetValue(gauge, pravix::BoxValue<float>(2.5f)), pravix::ArgumentException*);
    level->SetValue(gauge, nullptr);
    EXPECT_EQ(gauge->level, 0) << "null is the zero value";
    EXPECT_THROW(level->GetValue(pravix::NewObject<reflectiontest::Marker>()), pravix::TargetException*);

    pravix::FieldInfo* label = type->GetField(pravix::Str("LABEL"), kPublicInstance | pravix::kBindingIgnoreCase);
    ASSERT_NE(label, nullptr);
    label->SetValue(gauge, pravix::Str("hot"));
    EXPECT_EQ(gauge->label->ToUTF8(), "hot");
    EXPECT_THROW(label->SetValue(gauge, gauge), pravix::ArgumentException*);

    EXPECT_EQ(TypeOf(pravix::ClassOf<Gauge>())->GetField(pravix::Str("secret"), kPublicInstance), nullptr);
    EXPECT_NE(TypeOf(pravix::ClassOf<Gauge>())->GetField(pravix::Str("secret"), kInstanceMembers), nullptr);
    EXPECT_EQ(type->GetField(pravix::Str("secret"), kInstanceMembers), nullptr) << "a base's private field";
    EXPECT_EQ(type->GetField(pravix::Str("nothing"), kInstanceMembers), nullptr);
}

TEST(Reflection, PropertiesByNameAreTheirAccessors)
{
    auto* gauge = pravix::NewObject<BigGauge>();
    gauge->level = 3;
    RuntimeType* type = TypeOf(gauge->GetClass());
    pravix::PropertyInfo* scale = type->GetProperty(pravix::Str("Scale"), kPublicInstance);
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetName()->ToUTF8(), "Scale");
    EXPECT_TRUE(scale->CanRead());
    EXPECT_TRUE(scale->CanWrite());
    EXPECT_EQ(scale->GetPropertyType()->GetTypeClass(), pravix::ClassOf<float>());
    scale->SetValue(gauge, pravix::BoxValue<float>(0.5f));
    EXPECT_EQ(pravix::Unbox<float>(scale->GetValue(gauge)), 0.5f);

    pravix::PropertyInfo* total = type->GetProperty(pravix::Str("Total"), kPublicInstance);
    ASSERT_NE(total, nullptr);
    EXPECT_FALSE(total->CanWrite());
    EXPECT_EQ(pravix::Unbox<int32_t>(total->GetValue(gauge)), 30);
    EXPECT_THROW(total->SetValue(gauge, pravix::BoxValue<int32_t>(1)), pravix::ArgumentException*);
    EXPECT_EQ(type->GetProperty(pravix::Str("Level"), kPublicInstance), nullptr) << "a field is no property";
}
} // namespace
