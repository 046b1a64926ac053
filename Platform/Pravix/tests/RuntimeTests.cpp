#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/Domain.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Interlocked.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/MethodInfo.h"
#include "Platform/Pravix/StackTrace.h"
#include "Platform/Pravix/StringBuilder.h"
#include "Platform/Pravix/SystemType.h"

namespace runtimetest
{
class Animal : public pravix::Object
{
    PRAVIX_OBJECT(Animal, pravix::Object)
public:
    Animal() = default;
};

class Dog : public Animal
{
    PRAVIX_OBJECT(Dog, Animal)
public:
    Dog() = default;
};

// Class constructors run once per process, so these counts are never reset.
int g_ConfiguredRuns = 0;
int g_BrokenRuns = 0;

class Configured : public pravix::Object
{
    PRAVIX_OBJECT(Configured, pravix::Object)
public:
    Configured() = default;
    static void StaticConstructor() { g_ConfiguredRuns++; }
};

class Broken : public pravix::Object
{
    PRAVIX_OBJECT(Broken, pravix::Object)
public:
    Broken() = default;
    static void StaticConstructor()
    {
        g_BrokenRuns++;
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("bad config")));
    }
};

class Thrower : public pravix::Object
{
    PRAVIX_OBJECT(Thrower, pravix::Object)
public:
    Thrower() = default;
    static constexpr int kThrowLine = __LINE__ + 1;
    void Explode() { pravix::Throw(pravix::NewObject<pravix::ArgumentException>(pravix::Str("boom"))); }
};

class Tracer : public pravix::Object
{
    PRAVIX_OBJECT(Tracer, pravix::Object)
public:
    Tracer() = default;
    static pravix::StackTrace* Outer() { return Inner(); }
    static pravix::StackTrace* Inner()
    {
        PRAVIX_FRAME("RuntimeTest.Helper", "Nested");
        return pravix::StackTrace::Capture(0);
    }
};

std::string ExceptionText(pravix::Exception* exception)
{
    return exception->GetMessage()->ToUTF8();
}
} // namespace runtimetest

PRAVIX_DEFINE_CLASS(runtimetest::Animal, pravix::Object, "PravixTests.dll", "RuntimeTest", "Animal") {}
PRAVIX_DEFINE_CLASS(runtimetest::Dog, runtimetest::Animal, "PravixTests.dll", "RuntimeTest", "Dog") {}
PRAVIX_DEFINE_CLASS(runtimetest::Configured, pravix::Object, "PravixTests.dll", "RuntimeTest", "Configured")
{
    c.StaticConstructor(&runtimetest::Configured::StaticConstructor);
}
PRAVIX_DEFINE_CLASS(runtimetest::Broken, pravix::Object, "PravixTests.dll", "RuntimeTest", "Broken")
{
    c.StaticConstructor(&runtimetest::Broken::StaticConstructor);
}
PRAVIX_DEFINE_CLASS(runtimetest::Tracer, pravix::Object, "PravixTests.dll", "RuntimeTest", "Tracer")
{
    c.Method("Outer", &runtimetest::Tracer::Outer);
}
PRAVIX_DEFINE_CLASS(runtimetest::Thrower, pravix::Object, "PravixTests.dll", "RuntimeTest", "Thrower")
{
    c.Method("Explode", &runtimetest::Thrower::Explode);
}

namespace
{
using pravix::Ref;

TEST(ManagedArray, LayoutLengthAndIndexChecks)
{
    auto* numbers = pravix::Array<int32_t>::From({10, 20, 30});
    EXPECT_EQ(3, *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(numbers) + 24));
    EXPECT_EQ(20, *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(numbers) + 36));
    EXPECT_EQ(4u, numbers->ElementSize());
    EXPECT_THROW((*numbers)[3], pravix::IndexOutOfRangeException*);
    EXPECT_THROW((*numbers)[-1], pravix::IndexOutOfRangeException*);
    EXPECT_EQ(0, pravix::Array<Ref<pravix::Object>>::New(0)->Length());
}

TEST(ManagedArray, LengthsAreCheckedBeforeAllocating)
{
    EXPECT_THROW(pravix::Array<int32_t>::New(-1), pravix::OverflowException*);
    EXPECT_THROW(pravix::Array<int64_t>::New(int64_t(1) << 40), pravix::OutOfMemoryException*);
    EXPECT_THROW(pravix::Array<int64_t>::New(0x7fffffff), pravix::OutOfMemoryException*);
}

TEST(ManagedArray, ReferenceStoresAreCheckedAgainstTheElementClass)
{
    pravix::ArrayBase* dogs = pravix::ArrayBase::New(runtimetest::Dog::StaticClass(), 2);
    dogs->SetReference(0, pravix::NewObject<runtimetest::Dog>());
    dogs->SetReference(1, nullptr);
    EXPECT_THROW(dogs->SetReference(1, pravix::NewObject<runtimetest::Animal>()), pravix::ArrayTypeMismatchException*);
    EXPECT_THROW(dogs->SetReference(2, nullptr), pravix::IndexOutOfRangeException*);
    // Arrays are covariant: a Dog[] is an Animal[].
    EXPECT_TRUE(pravix::IsInstanceOf(dogs, runtimetest::Animal::StaticClass()->ArrayClass()));
}

// Covariance holds for the C++ objects too: an array made from its element class alone is the Array of
// that class, which derives from the arrays of its base classes (the sanitizer build checks the casts).
TEST(ManagedArray, AnArrayOfAClassIsAnArrayOfItsBaseClassesInCpp)
{
    pravix::ArrayBase* dogs = pravix::ArrayBase::New(runtimetest::Dog::StaticClass(), 1);
    auto* dog = pravix::NewObject<runtimetest::Dog>();
    dogs->SetReference(0, dog);

    auto* asAnimals = pravix::As<pravix::Array<Ref<runtimetest::Animal>>>(dogs);
    ASSERT_NE(nullptr, asAnimals);
    EXPECT_EQ(dog, (*asAnimals)[0].Get());
    pravix::Array<Ref<pravix::Object>>* asObjects = asAnimals;
    EXPECT_EQ(dog, (*asObjects)[0].Get());
    EXPECT_NE(nullptr, dynamic_cast<pravix::Array<Ref<runtimetest::Dog>>*>(dogs));
    // The same for primitives, before any C++ code has named their Array.
    EXPECT_NE(nullptr, dynamic_cast<pravix::Array<uint16_t>*>(pravix::ArrayBase::New(pravix::ClassOf<uint16_t>(), 1)));

    // No contravariance: an Animal[] is no Dog[], whichever way it was made.
    EXPECT_EQ(nullptr, pravix::As<pravix::Array<Ref<runtimetest::Dog>>>(
                           pravix::ArrayBase::New(runtimetest::Animal::StaticClass(), 1)));
    EXPECT_EQ(nullptr,
              pravix::As<pravix::Array<Ref<runtimetest::Dog>>>(pravix::Array<Ref<runtimetest::Animal>>::New(1)));
}

TEST(ManagedArray, MultiDimensionalArraysKeepTheirBoundsAndOneClassPerRank)
{
    const int32_t lengths[] = {2, 3};
    pravix::ArrayBase* grid = pravix::ArrayBase::NewMultiDimensional(pravix::ClassOf<int32_t>(), lengths, 2);
    EXPECT_EQ(6, grid->Length());
    EXPECT_EQ(2, grid->Rank());
    EXPECT_EQ(3, grid->GetLength(1));
    EXPECT_THROW(grid->GetLength(2), pravix::IndexOutOfRangeException*);
    const int32_t last[] = {1, 2};
    *static_cast<int32_t*>(grid->ElementAddressAt(last)) = 7;
    EXPECT_EQ(7, *static_cast<int32_t*>(grid->ElementAddress(5))) << "row-major";
    const int32_t outside[] = {0, 3};
    EXPECT_THROW(grid->ElementAddressAt(outside), pravix::IndexOutOfRangeException*);

    // Arrays of the same element class and rank share one class; ranks differ from each other.
    pravix::Class* rank2 = pravix::ClassOf<int32_t>()->ArrayClass(2);
    EXPECT_EQ(rank2, grid->GetClass());
    EXPECT_EQ(rank2, pravix::ArrayBase::NewMultiDimensional(pravix::ClassOf<int32_t>(), lengths, 2)->GetClass());
    EXPECT_NE(rank2, pravix::ClassOf<int32_t>()->ArrayClass(3));
    EXPECT_EQ(pravix::kElementArray, rank2->type.kind);
    EXPECT_STREQ("Int32[,]", rank2->name);
    EXPECT_EQ(nullptr, pravix::ClassOf<int32_t>()->ArrayClass(33));
}

TEST(ManagedArray, MultiDimensionalLengthsAreCheckedBeforeAllocating)
{
    const int32_t negative[] = {4, -1};
    EXPECT_THROW(pravix::ArrayBase::NewMultiDimensional(pravix::ClassOf<int32_t>(), negative, 2),
                 pravix::OverflowException*);
    // Each product fits 32 bits, the whole does not.
    const int32_t huge[] = {0x10000, 0x10000, 2};
    EXPECT_THROW(pravix::ArrayBase::NewMultiDimensional(pravix::ClassOf<int8_t>(), huge, 3),
                 pravix::OutOfMemoryException*);
    const int32_t empty[] = {3, 0};
    EXPECT_EQ(0, pravix::ArrayBase::NewMultiDimensional(pravix::ClassOf<int32_t>(), empty, 2)->Length());
    const int32_t one[] = {1};
    EXPECT_THROW(pravix::ArrayBase::NewMultiDimensional(pravix::ClassOf<int32_t>(), one, 0),
                 pravix::ArgumentOutOfRangeException*);
}

TEST(ManagedInterlocked, CompareExchangeSwapsOnlyFromTheExpectedReference)
{
    Ref<pravix::Object> slot;
    auto* first = pravix::NewObject<runtimetest::Dog>();
    auto* second = pravix::NewObject<runtimetest::Dog>();
    EXPECT_EQ(nullptr, pravix::CompareExchange<pravix::Object>(slot, first, nullptr));
    EXPECT_EQ(first, slot.Get());
    EXPECT_EQ(first, pravix::CompareExchange<pravix::Object>(slot, second, nullptr))
        << "a stale comparand changes nothing";
    EXPECT_EQ(first, slot.Get());

    // Racing publishers: exactly one wins and every loser sees the winner.
    Ref<pravix::Object> published;
    std::vector<std::thread> threads;
    std::atomic<int> winners{0};
    for (int i = 0; i < 4; i++)
        threads.emplace_back(
            [&published, &winners, i, first, second]
            {
                pravix::Object* mine = i % 2 == 0 ? static_cast<pravix::Object*>(first) : second;
                if (pravix::CompareExchange<pravix::Object>(published, mine, nullptr) == nullptr)
                    winners++;
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(1, winners.load());
    EXPECT_NE(nullptr, published.Get());
}

TEST(ManagedBoxing, BoxUnboxAndTheirErrors)
{
    pravix::Object* boxed = pravix::BoxValue<int32_t>(-5);
    EXPECT_EQ(-5, *static_cast<int32_t*>(pravix::UnboxAddress(boxed)));
    EXPECT_EQ(-5, pravix::Unbox<int32_t>(boxed));
    EXPECT_EQ("-5", boxed->ToString()->ToUTF8());
    EXPECT_THROW(pravix::Unbox<float>(boxed), pravix::InvalidCastException*);
    EXPECT_THROW(pravix::Unbox<int32_t>(nullptr), pravix::NullReferenceException*);
    EXPECT_TRUE(boxed->Equals(pravix::BoxValue<int32_t>(-5)));
}

TEST(ManagedCasts, CheckedCastsNameBothTypes)
{
    pravix::Object* animal = pravix::NewObject<runtimetest::Animal>();
    EXPECT_EQ(nullptr, pravix::As<runtimetest::Dog>(animal));
    EXPECT_EQ(nullptr, pravix::Cast<runtimetest::Dog>(nullptr));
    pravix::Object* dog = pravix::NewObject<runtimetest::Dog>();
    EXPECT_EQ(dog, pravix::Cast<runtimetest::Animal>(dog));
    try
    {
        pravix::Cast<runtimetest::Dog>(animal);
        FAIL();
    }
    catch (pravix::InvalidCastException* exception)
    {
        EXPECT_EQ("Unable to cast object of type 'RuntimeTest.Animal' to type 'RuntimeTest.Dog'.",
                  runtimetest::ExceptionText(exception));
    }
}

TEST(ManagedNullReference, DereferencingNullRaises)
{
    Ref<runtimetest::Animal> nothing;
    try
    {
        nothing->ToString();
        FAIL();
    }
    catch (pravix::NullReferenceException* exception)
    {
        EXPECT_EQ("Object reference not set to an instance of an object.", runtimetest::ExceptionText(exception));
    }
}

TEST(ManagedClassConstructor, RunsOnceAndAFailureSticks)
{
    runtimetest::Configured::StaticClass()->RunClassConstructor();
    runtimetest::Configured::StaticClass()->RunClassConstructor();
    EXPECT_EQ(1, runtimetest::g_ConfiguredRuns);

    for (int attempt = 0; attempt < 2; attempt++)
    {
        try
        {
            runtimetest::Broken::StaticClass()->RunClassConstructor();
            FAIL();
        }
        catch (pravix::TypeInitializationException* exception)
        {
            EXPECT_EQ("The type initializer for 'RuntimeTest.Broken' threw an exception.",
                      runtimetest::ExceptionText(exception));
        }
    }
    EXPECT_EQ(1, runtimetest::g_BrokenRuns);
}

TEST(ManagedExceptions, CreatedByNameWithTheirStandardTexts)
{
    struct Case
    {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"MissingMethodException", "Cannot find method."},
        {"NullReferenceException", "Object reference not set to an instance of an object."},
        {"IndexOutOfRangeException", "Index was outside the bounds of the array."},
        {"InvalidOperationException", "Operation is not valid due to the current state of the object."},
    };
    for (const Case& c : cases)
    {
        pravix::Exception* exception =
            pravix::CreateException(pravix::CorlibImage()->FindClass("System", c.name), nullptr);
        ASSERT_NE(nullptr, exception) << c.name;
        EXPECT_EQ(c.message, runtimetest::ExceptionText(exception));
    }
    pravix::Exception* replaced =
        pravix::CreateException(pravix::CorlibImage()->FindClass("System", "ArgumentException"), "bad");
    EXPECT_EQ("bad", runtimetest::ExceptionText(replaced));
    EXPECT_EQ(nullptr, pravix::CreateException(pravix::CorlibImage()->FindClass("System", "String"), "x"));
    EXPECT_EQ("Value cannot be null.\nParameter name: target",
              runtimetest::ExceptionText(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str("target"))));
}

TEST(ManagedExceptions, RaisingByNameKeepsTheDynamicType)
{
    EXPECT_THROW(pravix::RaiseException("System", "IndexOutOfRangeException", "at 3"),
                 pravix::IndexOutOfRangeException*);
    EXPECT_THROW(pravix::RaiseException("System", "ArgumentNullException", nullptr), pravix::ArgumentException*);
}

TEST(ManagedStackTrace, NamesMethodTypeFileAndLine)
{
    pravix::Class* klass = runtimetest::Thrower::StaticClass();
    const pravix::Method& explode = klass->methods[1];
    ASSERT_STREQ("Explode", explode.name);
    Ref<runtimetest::Thrower> thrower = pravix::New<runtimetest::Thrower>();
    try
    {
        explode.invoker(explode, thrower.Get(), nullptr);
        FAIL();
    }
    catch (pravix::ArgumentException* exception)
    {
        const std::string trace = exception->GetStackTrace()->ToUTF8();
        EXPECT_NE(std::string::npos, trace.find("  at RuntimeTest.Thrower.Explode () [0x00000] in ")) << trace;
        const std::string site = "RuntimeTests.cpp:" + std::to_string(runtimetest::Thrower::kThrowLine) + " ";
        EXPECT_NE(std::string::npos, trace.find(site)) << trace;
    }
    EXPECT_EQ("", pravix::CaptureStackTrace()->ToUTF8());
}

TEST(ManagedStackTrace, FramesNameTheirMethodsFilesAndLines)
{
    pravix::Class* klass = runtimetest::Tracer::StaticClass();
    const pravix::Method* outer = nullptr;
    for (const pravix::Method& method : klass->methods)
        outer = std::string(method.name) == "Outer" ? &method : outer;
    ASSERT_NE(nullptr, outer);
    auto* trace = static_cast<pravix::StackTrace*>(outer->invoker(*outer, nullptr, nullptr));
    ASSERT_EQ(2, trace->GetFrameCount());

    // Innermost first: the frame that only names itself, then the registered method.
    pravix::StackFrame* nested = trace->GetFrame(0);
    EXPECT_EQ(nullptr, nested->GetMethod());
    EXPECT_EQ("RuntimeTest.Helper", nested->GetTypeName()->ToUTF8());
    EXPECT_EQ("Nested", nested->GetMethodName()->ToUTF8());
    pravix::StackFrame* frame = trace->GetFrame(1);
    ASSERT_NE(nullptr, frame->GetMethod());
    EXPECT_EQ(outer, frame->GetMethod()->GetMethod());
    EXPECT_EQ(outer->line, frame->GetFileLineNumber());
    EXPECT_NE(std::string::npos, frame->GetFileName()->ToUTF8().find("RuntimeTests.cpp"));
    EXPECT_EQ(nullptr, trace->GetFrame(2));
    EXPECT_NE(std::string::npos, trace->ToString()->ToUTF8().find("  at RuntimeTest.Tracer.Outer () [0x00000] in "));
    EXPECT_THROW(pravix::StackTrace::Capture(-1), pravix::ArgumentOutOfRangeException*);
}

TEST(ManagedDelegates, CombineInvokeInOrderAndRemove)
{
    using Callback = pravix::Delegate<void(int32_t)>;
    static std::string calls;
    calls.clear();
    Callback* a = Callback::Create([](int32_t v) { calls += "a" + std::to_string(v); });
    Callback* b = Callback::Create([](int32_t v) { calls += "b" + std::to_string(v); });
    Ref<Callback> both = Callback::Combine(Callback::Combine(a, b), a);
    both->Invoke(1);
    EXPECT_EQ("a1b1a1", calls);

    calls.clear();
    // Removing takes the last occurrence.
    Ref<Callback> removed = Callback::Remove(both, a);
    removed->Invoke(2);
    EXPECT_EQ("a2b2", calls);
    EXPECT_EQ(nullptr, Callback::Remove(a, a));
    EXPECT_EQ(a, Callback::Combine(nullptr, a));
    EXPECT_EQ(removed.Get(), Callback::Remove(removed, Callback::Create([](int32_t) {})));
}

TEST(ManagedDelegates, BoundToATargetMethod)
{
    using Describe = pravix::Delegate<pravix::String*()>;
    Ref<runtimetest::Dog> dog = pravix::New<runtimetest::Dog>();
    Describe* d = Describe::Create(dog.Get(), &pravix::Object::ToString);
    EXPECT_EQ(dog.Get(), d->GetTarget());
    EXPECT_EQ("RuntimeTest.Dog", d->Invoke()->ToUTF8());
}

TEST(ManagedDomain, UnhandledExceptionEventReachesEveryHandler)
{
    static int seen = 0;
    seen = 0;
    auto* handler = pravix::UnhandledExceptionHandler::Create([](pravix::Exception*) { seen++; });
    pravix::AddUnhandledExceptionHandler(handler);
    pravix::RaiseUnhandledException(pravix::NewObject<pravix::Exception>());
    pravix::RemoveUnhandledExceptionHandler(handler);
    pravix::RaiseUnhandledException(pravix::NewObject<pravix::Exception>());
    EXPECT_EQ(1, seen);
}

TEST(ManagedString, SearchConcatAndFormat)
{
    pravix::String* text = pravix::Str("Hello, world");
    EXPECT_EQ(7, text->IndexOf(pravix::Str("world")));
    EXPECT_EQ(-1, text->IndexOf(pravix::Str("World")));
    EXPECT_TRUE(text->StartsWith(pravix::Str("Hello")));
    EXPECT_FALSE(text->StartsWith(pravix::Str("Hello, world!")));
    EXPECT_TRUE(pravix::String::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(pravix::String::IsNullOrEmpty(pravix::Str("")));
    EXPECT_EQ("ab", pravix::String::Concat(pravix::Str("a"), pravix::Str("b"))->ToUTF8());
    EXPECT_EQ("a, b!", pravix::String::Concat({pravix::Str("a"), nullptr, pravix::Str(", "), pravix::Str(""),
                                               pravix::Str("b"), pravix::Str("!")})
                           ->ToUTF8());
    EXPECT_EQ(text, pravix::String::Concat({nullptr, text, pravix::Str("")})) << "a lone part is not copied";
    EXPECT_EQ(0, pravix::String::Concat({nullptr, nullptr})->Length());
    EXPECT_THROW(text->IndexOf(nullptr), pravix::ArgumentNullException*);

    auto* args = pravix::Array<Ref<pravix::Object>>::From(
        {pravix::BoxValue<int32_t>(3), pravix::Str("x"), pravix::BoxValue<float>(1.5f)});
    struct Case
    {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"{0} {1}", "3 x"}, {"{1}{0}{1}", "x3x"}, {"[{0,3}|{1,-2}]", "[  3|x ]"}, {"{2:F2} {0:D3}", "1.50 003"},
        {"{{{0}}}", "{3}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, pravix::String::Format(pravix::Str(c.format), args)->ToUTF8()) << c.format;
    const char* bad[] = {"{3}", "{0", "}", "{x}"};
    for (const char* format : bad)
        EXPECT_THROW(pravix::String::Format(pravix::Str(format), args), pravix::FormatException*) << format;
}

namespace
{
pravix::String* AwakeLiteral()
{
    return pravix::Literal<"Awake">();
}
} // namespace

TEST(ManagedString, InternedTextsAndLiteralsAreOneInstanceThatOutlivesCollection)
{
    pravix::String* interned = pravix::String::Intern(pravix::Str("Awake"));
    EXPECT_EQ(interned, pravix::String::Intern(pravix::Str("Awake"))) << "equal texts share the pooled instance";
    EXPECT_EQ(interned, AwakeLiteral()) << "a literal is the pooled instance of its text";
    EXPECT_EQ(AwakeLiteral(), AwakeLiteral()) << "and is made once";
    EXPECT_NE(interned, pravix::String::Intern(pravix::Str("Start")));
    pravix::String* empty = pravix::String::Intern(pravix::Str(""));
    EXPECT_EQ(0, empty->Length());
    pravix::CollectGarbage();
    EXPECT_EQ("Awake", interned->ToUTF8());
    EXPECT_EQ(5, interned->Length());
    EXPECT_THROW(pravix::String::Intern(nullptr), pravix::ArgumentNullException*);
}

TEST(ManagedStringBuilder, AppendsInsertsAndRemovesAcrossGrowth)
{
    auto* builder = pravix::NewObject<pravix::StringBuilder>();
    EXPECT_EQ("", builder->ToString()->ToUTF8());
    for (int i = 0; i < 100; i++)
        builder->Append(u'a' + static_cast<char16_t>(i % 26));
    EXPECT_EQ(100, builder->Length());
    builder->Clear()
        ->Append(pravix::Str("world"))
        ->Insert(0, pravix::Str("hello "))
        ->Append(static_cast<pravix::String*>(nullptr));
    builder->Append(static_cast<pravix::Object*>(pravix::BoxValue<int32_t>(42)));
    builder->AppendFormat(pravix::Str(" {0}!"), pravix::Array<Ref<pravix::Object>>::From({pravix::Str("x")}));
    EXPECT_EQ("hello world42 x!", builder->ToString()->ToUTF8());
    builder->Remove(5, 6);
    EXPECT_EQ("hello42 x!", builder->ToString()->ToUTF8());
    builder->AppendLine(pravix::Str("\u00e9"));
    EXPECT_EQ("hello42 x!\u00e9\n", builder->ToString()->ToUTF8());

    EXPECT_THROW(builder->Insert(builder->Length() + 1, pravix::Str("x")), pravix::ArgumentOutOfRangeException*);
    EXPECT_THROW(builder->Remove(2, builder->Length()), pravix::ArgumentOutOfRangeException*);
    EXPECT_THROW(builder->Remove(-1, 1), pravix::ArgumentOutOfRangeException*);
    EXPECT_THROW(pravix::NewObject<pravix::StringBuilder>(-1), pravix::ArgumentOutOfRangeException*);
}

TEST(ManagedList, AddRemoveContainsAndEnumerate)
{
    Ref<pravix::List<int32_t>> list = pravix::New<pravix::List<int32_t>>();
    for (int32_t i = 0; i < 10; i++)
        list->Add(i);
    EXPECT_EQ(10, list->Count());
    EXPECT_TRUE(list->Contains(9));
    EXPECT_EQ(5, list->RemoveAll([](int32_t v) { return v % 2 == 1; }));
    EXPECT_EQ(4, (*list)[2]);
    EXPECT_THROW((*list)[5], pravix::ArgumentOutOfRangeException*);
    EXPECT_THROW(list->ForEach([&](int32_t) { list->Add(0); }), pravix::InvalidOperationException*);
    list->Clear();
    EXPECT_EQ(0, list->Count());
    EXPECT_STREQ("List`1", pravix::List<int32_t>::StaticClass()->name);
    EXPECT_TRUE(pravix::List<int32_t>::StaticClass()->isInflated);
}

TEST(ManagedList, InsertShiftsUpAndAcceptsTheEndButNoFurther)
{
    Ref<pravix::List<int32_t>> list = pravix::New<pravix::List<int32_t>>();
    list->Insert(0, 2);
    list->Insert(0, 1);
    list->Insert(2, 3);
    EXPECT_EQ(3, list->Count());
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(i + 1, (*list)[i]);
    EXPECT_THROW(list->Insert(4, 0), pravix::ArgumentOutOfRangeException*);
    EXPECT_THROW(list->Insert(-1, 0), pravix::ArgumentOutOfRangeException*);
    EXPECT_EQ(3, list->Count());
}

TEST(ManagedDictionary, KeysByValueAndByEquality)
{
    Ref<pravix::Dictionary<Ref<pravix::String>, int32_t>> byName =
        pravix::New<pravix::Dictionary<Ref<pravix::String>, int32_t>>();
    byName->Add(pravix::Str("one"), 1);
    byName->Set(pravix::Str("two"), 2);
    // A different string object with the same text is the same key.
    EXPECT_EQ(1, byName->Get(pravix::Str("one")));
    EXPECT_THROW(byName->Add(pravix::Str("one"), 3), pravix::ArgumentException*);
    EXPECT_THROW(byName->Get(pravix::Str("three")), pravix::KeyNotFoundException*);
    EXPECT_THROW(byName->ContainsKey(nullptr), pravix::ArgumentNullException*);
    EXPECT_TRUE(byName->Remove(pravix::Str("one")));
    EXPECT_FALSE(byName->ContainsKey(pravix::Str("one")));
    EXPECT_EQ(1, byName->Count());

    Ref<pravix::Dictionary<int32_t, int32_t>> squares = pravix::New<pravix::Dictionary<int32_t, int32_t>>();
    for (int32_t i = 0; i < 1000; i++)
        squares->Add(i, i * i);
    for (int32_t i = 0; i < 1000; i += 2)
        squares->Remove(i);
    int32_t value = 0;
    EXPECT_TRUE(squares->TryGetValue(999, value));
    EXPECT_EQ(998001, value);
    EXPECT_FALSE(squares->TryGetValue(998, value));
    int64_t sum = 0;
    squares->ForEach([&](int32_t key, int32_t) { sum += key; });
    EXPECT_EQ(250000, sum);
    EXPECT_STREQ("Dictionary`2", (pravix::Dictionary<int32_t, int32_t>::StaticClass()->name));
}

TEST(InternalCalls, ResolveTheFullSignatureOrThePartBeforeTheParameters)
{
    static int a = 0;
    static int b = 0;
    pravix::RegisterInternalCall("Test.Calls::Get", &a);
    EXPECT_EQ(&a, pravix::ResolveInternalCall("Test.Calls::Get(System.Int32&)"));
    EXPECT_EQ(&a, pravix::ResolveInternalCall("Test.Calls::Get"));
    pravix::RegisterInternalCall("Test.Calls::Get", &b);
    EXPECT_EQ(&b, pravix::ResolveInternalCall("Test.Calls::Get()"));
    pravix::RegisterInternalCall("Test.Calls::Get(System.Single)", &a);
    EXPECT_EQ(&a, pravix::ResolveInternalCall("Test.Calls::Get(System.Single)"));
    EXPECT_EQ(nullptr, pravix::ResolveInternalCall("Test.Calls::Ge(System.Int32&)"));
    EXPECT_EQ(nullptr, pravix::ResolveInternalCall("Test.Calls::Missing"));
}

TEST(Reflection, TypeObjectsAndLookupByName)
{
    pravix::Class* dog = runtimetest::Dog::StaticClass();
    pravix::Object* type = dog->SystemType();
    EXPECT_EQ(type, dog->SystemType());
    EXPECT_EQ(dog, pravix::ClassFromSystemType(type));
    EXPECT_EQ(dog, pravix::FindClassByFullName("RuntimeTest.Dog"));
    EXPECT_EQ(pravix::String::StaticClass(), pravix::FindClassByFullName("System.String"));
    EXPECT_EQ(nullptr, pravix::FindClassByFullName("RuntimeTest.Cat"));
    EXPECT_TRUE(dog->IsSubclassOf(runtimetest::Animal::StaticClass()));
    EXPECT_FALSE(runtimetest::Animal::StaticClass()->IsSubclassOf(dog));
}
} // namespace
