#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/StringView.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"
#include "Runtime/Pravix/ManagedThreadAttachment.h"
#include "Runtime/Pravix/tests/FakeEngineAssembly.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace adaptertest
{
class Base : public pravix::Object
{
    PRAVIX_OBJECT(Base, pravix::Object)
public:
    Base() = default;
    int32_t Pick() { return 1; }
    static int32_t PickStatic(int32_t) { return 2; }
};

class Derived : public Base
{
    PRAVIX_OBJECT(Derived, Base)
public:
    Derived() = default;
    int32_t Pick(int32_t) { return 3; }
    int32_t PickGeneric() { return 4; }
    int32_t PickAgain() { return 5; }

    class Inner : public pravix::Object
    {
        PRAVIX_OBJECT(Inner, pravix::Object)
    public:
        Inner() = default;
    };
};
} // namespace adaptertest

namespace adaptertest
{
enum class Mood : int32_t
{
    Calm = 0,
    Angry = 5,
    Sleepy = -3,
};
enum class Switch : uint8_t
{
    Off = 0,
    On = 200,
};

class Slot : public pravix::Object
{
    PRAVIX_OBJECT(Slot, pravix::Object)
public:
    Slot() = default;
    int32_t before = 0;
    pravix::Ref<pravix::Object> value;
};
} // namespace adaptertest
PRAVIX_ENUM(adaptertest::Mood)
PRAVIX_ENUM(adaptertest::Switch)

PRAVIX_DEFINE_ENUM(adaptertest::Mood, "TessalyEngine.dll", "AdapterTest", "Mood")
{
    c.Literal("Calm", adaptertest::Mood::Calm);
    c.Literal("Angry", adaptertest::Mood::Angry);
    c.Literal("Sleepy", adaptertest::Mood::Sleepy);
}

PRAVIX_DEFINE_ENUM(adaptertest::Switch, "TessalyEngine.dll", "AdapterTest", "Switch")
{
    c.Literal("Off", adaptertest::Switch::Off);
    c.Literal("On", adaptertest::Switch::On);
}

PRAVIX_DEFINE_CLASS(adaptertest::Slot, pravix::Object, "TessalyEngine.dll", "AdapterTest", "Slot")
{
    c.Field("before", &adaptertest::Slot::before);
    c.Field("value", &adaptertest::Slot::value);
}

PRAVIX_DEFINE_CLASS(adaptertest::Base, pravix::Object, "TessalyEngine.dll", "AdapterTest", "Base")
{
    c.Method("Pick", &adaptertest::Base::Pick);
    c.Method("Pick", &adaptertest::Base::PickStatic);
}

PRAVIX_DEFINE_CLASS(adaptertest::Derived, adaptertest::Base, "TessalyEngine.dll", "AdapterTest", "Derived")
{
    c.Method("Open", &adaptertest::Derived::PickGeneric, pravix::kMethodGeneric);
    c.Method("Open", &adaptertest::Derived::PickAgain);
    c.Method("Pick", &adaptertest::Derived::Pick);
}

PRAVIX_DEFINE_CLASS(adaptertest::Derived::Inner, pravix::Object, "TessalyEngine.dll", "AdapterTest", "Inner")
{
    c.DeclaringClass<adaptertest::Derived>();
}

namespace
{
TEST(ManagedStringConversion, StackAndHeapBuffersGiveTheSameText)
{
    for (int units : {499, 500, 2000})
    {
        std::u16string text(static_cast<size_t>(units), u'\u20ac');
        text[1] = char16_t(0xD800);
        ManagedObjectPtr managed = pravix::String::FromUTF16(text);
        const EngineString utf8 = ManagedStringToUTF8(managed);
        ASSERT_EQ(static_cast<size_t>(units) * 3, utf8.size()) << units;
        EXPECT_EQ(std::string("\xe2\x82\xac\xed\xa0\x80\xe2\x82\xac"), std::string(utf8.c_str(), 9));
    }
    EXPECT_EQ("", ManagedStringToUTF8(nullptr));
    ManagedObjectPtr parameter = ManagedStringNew("param");
    EXPECT_EQ("param", ManagedStringParamToUTF8(&parameter));
    EXPECT_FALSE(ManagedRefIsNull(&parameter));
}

TEST(ManagedClassLookup, ImagesNestedNamesAndTheClassLibrary)
{
    fakeengine::ScopedEngineImages images;
    ManagedClassHandle derived = FindManagedClass("TessalyEngine", "AdapterTest", "Derived");
    ASSERT_NE(nullptr, derived);
    EXPECT_EQ(derived, FindManagedClass("TessalyEngine.dll", "AdapterTest", "Derived"));
    ManagedClassHandle inner = FindManagedClass("TessalyEngine.dll", "AdapterTest", "Derived/Inner");
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(derived, ManagedClassGetDeclaringClass(inner));
    EXPECT_EQ(nullptr, FindManagedClass("TessalyEngine.dll", "AdapterTest", "Inner"));
    EXPECT_EQ(nullptr, FindManagedClass("TessalyEngine.dll", "AdapterTest", "Derived/Missing"));
    EXPECT_EQ(nullptr, FindManagedClass("Other.dll", "AdapterTest", "Derived"));

    EXPECT_NE(nullptr, FindManagedClassInImage("mscorlib.dll", "System", "String"));
    EXPECT_NE(nullptr, FindManagedClassInImage("mscorlib", "System", "String"));
    SetManagedImageListService(nullptr);
    EXPECT_NE(nullptr, FindManagedClassInImage("mscorlib", "System", "Object"));
    EXPECT_EQ(nullptr, FindManagedClassInImage("TessalyEngine.dll", "AdapterTest", "Derived"));

    LogCapture log;
    ExpectLoggedLine("Unable to find type [TessalyEngine.dll]AdapterTest.Nope");
    EXPECT_EQ(nullptr, FindManagedClassOrLog("TessalyEngine.dll", "AdapterTest", "Nope"));
    EXPECT_EQ(1, log.Count("Unable to find type [TessalyEngine.dll]AdapterTest.Nope"));
}

TEST(ManagedMethodLookup, CountsFiltersParentsAndOpenGenerics)
{
    ManagedClassHandle derived = adaptertest::Derived::StaticClass();
    ManagedClassHandle base = adaptertest::Base::StaticClass();

    ManagedMethodHandle any = FindManagedMethod(derived, "Pick", -1);
    EXPECT_EQ(derived, ManagedMethodGetClass(any));
    EXPECT_EQ(0, any.isInstance);
    EXPECT_EQ(base, ManagedMethodGetClass(FindManagedMethod(derived, "Pick", 0)));

    ManagedMethodHandle statics = FindManagedMethodInClass(derived, "Pick", -1, kManagedMethodStaticOnly);
    EXPECT_EQ(base, ManagedMethodGetClass(statics));
    EXPECT_FALSE(ManagedMethodIsInstance(statics));
    ManagedMethodHandle instance = FindManagedMethodInClass(derived, "Pick", -1, kManagedMethodInstanceOnly);
    EXPECT_EQ(derived, ManagedMethodGetClass(instance));
    EXPECT_EQ(1, instance.isInstance);
    EXPECT_FALSE(FindManagedMethodInClass(derived, "Pick", -1, kManagedMethodStaticOnly | kManagedMethodThisClassOnly));
    EXPECT_EQ(base, ManagedMethodGetClass(FindManagedMethodWithFlags(derived, "Pick", kManagedMethodNoParameters)));
    EXPECT_FALSE(FindManagedMethodBelow("Pick", base, base));
    EXPECT_EQ(derived, ManagedMethodGetClass(FindManagedMethodBelow("Pick", derived, base)));

    ManagedMethodHandle open = FindManagedMethod(derived, "Open", -1);
    ASSERT_TRUE(open);
    EXPECT_FALSE(ManagedMethodIsGeneric(open));

    fakeengine::ScopedEngineImages images;
    LogCapture log;
    ExpectLoggedLine("Unable to find method Missing in [TessalyEngine.dll]AdapterTest.Base");
    EXPECT_FALSE(FindManagedMethodOrLog("TessalyEngine.dll", "AdapterTest", "Base", "Missing"));
    EXPECT_EQ(1, log.Count("Unable to find method Missing in [TessalyEngine.dll]AdapterTest.Base"));
    EXPECT_FALSE(FindManagedMethodByNames("TessalyEngine.dll", "AdapterTest", "NoClass", "Pick"));
}

TEST(ManagedGCHandles, TheInvalidHandleIsAcceptedEverywhere)
{
    EXPECT_EQ(kInvalidManagedGCHandle, ManagedGCHandleNew(nullptr));
    EXPECT_EQ(nullptr, ManagedGCHandleTarget(kInvalidManagedGCHandle));
    ManagedGCHandleFree(kInvalidManagedGCHandle);
    ManagedGCHandleFree(kInvalidManagedGCHandle);

    ManagedObjectPtr object = ManagedStringNew("kept");
    const ManagedGCHandle handle = ManagedGCHandleNew(object);
    EXPECT_LE(handle, 0xffffffffu);
    EXPECT_EQ(object, ManagedGCHandleTarget(handle));
    ManagedGCHandleFree(handle);
}

TEST(ManagedTypes, NamesKindsAndArrays)
{
    ManagedClassHandle intClass = FindManagedClassInImage("mscorlib.dll", "System", "Int32");
    char* name = ManagedTypeGetName(ManagedClassGetType(intClass));
    EXPECT_STREQ("System.Int32", name);
    std::free(name);
    ManagedObjectPtr array = NewManagedArray(intClass, 4, 3);
    EXPECT_EQ(3, ManagedArrayLength(array));
    EXPECT_EQ(0, ManagedArrayLength(nullptr));
    EXPECT_EQ(4, ManagedArrayClassElementSize(ManagedObjectGetClass(array)));
    EXPECT_EQ(pravix::kElementSZArray, ManagedTypeGetKind(ManagedClassGetType(ManagedArrayClassOf(intClass, 1))));
    *static_cast<int32_t*>(ManagedArrayElementAddress(array, 2, 4)) = 9;
    // Elements start at byte 32 of every array object.
    EXPECT_EQ(9, reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(array) + 32)[2]);

    ManagedClassHandle objectClass = FindManagedClassInImage("mscorlib.dll", "System", "Object");
    ManagedObjectPtr objects = NewManagedArray(objectClass, 8, 2);
    ManagedArraySetReference(objects, 1, array);
    EXPECT_EQ(array, ManagedArrayGetReference(objects, 1));
    EXPECT_EQ(intClass, ManagedClassFromSystemType(ManagedClassGetSystemType(intClass)));
    EXPECT_TRUE(IsCorlibDictionary(pravix::Dictionary<int32_t, float>::StaticClass()));
    EXPECT_FALSE(IsCorlibDictionary(intClass));
    EXPECT_EQ(nullptr, ManagedClassGetSystemType(nullptr));
}

TEST(ManagedEnums, NamedLiteralValuesInDeclarationOrder)
{
    struct Case
    {
        ManagedClassHandle klass;
        int32_t baseKind;
        std::vector<std::pair<std::string, int64_t>> literals;
    };
    const Case cases[] = {
        {pravix::ClassOf<adaptertest::Mood>(), pravix::kElementI4, {{"Calm", 0}, {"Angry", 5}, {"Sleepy", -3}}},
        {pravix::ClassOf<adaptertest::Switch>(), pravix::kElementU1, {{"Off", 0}, {"On", 200}}},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(ManagedClassIsEnum(c.klass));
        EXPECT_EQ(c.baseKind, ManagedTypeGetKind(ManagedClassEnumBaseType(c.klass)));
        dynamic_array<ManagedFieldHandle> fields(kMemTempAlloc);
        ManagedClassGetFields(c.klass, fields);
        std::vector<std::pair<std::string, int64_t>> literals;
        for (ManagedFieldHandle field : fields)
        {
            if ((ManagedFieldGetFlags(field) & pravix::kFieldLiteral) == 0)
            {
                // The value itself is the one instance field, right after the header.
                EXPECT_STREQ("value__", ManagedFieldGetName(field));
                EXPECT_EQ(16, ManagedFieldGetOffset(field));
                continue;
            }
            EXPECT_NE(0u, ManagedFieldGetFlags(field) & pravix::kFieldStatic);
            EXPECT_EQ(c.klass, ManagedClassFromType(ManagedFieldGetType(field)));
            int64_t value = 0;
            if (c.baseKind == pravix::kElementU1)
            {
                uint8_t narrow = 0xff;
                ManagedFieldGetStaticValue(field, &narrow);
                value = narrow;
            }
            else
            {
                int32_t wide = 0;
                ManagedFieldGetStaticValue(field, &wide);
                value = wide;
            }
            literals.emplace_back(ManagedFieldGetName(field), value);
        }
        EXPECT_EQ(c.literals, literals);
    }
}

TEST(ManagedFields, CompareExchangeOfAReferenceFieldLeavesItsNeighboursAlone)
{
    auto* slot = pravix::NewObject<adaptertest::Slot>();
    slot->before = 42;
    ManagedFieldHandle field = ManagedClassGetFieldByName(adaptertest::Slot::StaticClass(), "value");
    ManagedObjectPtr first = ManagedStringNew("first");
    EXPECT_EQ(nullptr, ManagedFieldCompareExchangeReference(slot, field, first, nullptr));
    EXPECT_EQ(first, slot->value.Get());
    EXPECT_EQ(first, ManagedFieldCompareExchangeReference(slot, field, ManagedStringNew("second"), nullptr));
    EXPECT_EQ(first, slot->value.Get());
    EXPECT_EQ(42, slot->before);
}

TEST(ManagedThreadAttachment, FourForeignThreadsAtMost)
{
    std::mutex mutex;
    std::condition_variable changed;
    int attached = 0;
    bool release = false;
    std::vector<std::thread> holders;
    for (int i = 0; i < 4; i++)
    {
        holders.emplace_back(
            [&]
            {
                const bool ok = AttachCurrentThreadToRuntime() != nullptr;
                std::unique_lock<std::mutex> lock(mutex);
                attached += ok ? 1 : 0;
                changed.notify_all();
                changed.wait(lock, [&] { return release; });
                lock.unlock();
                DetachCurrentThreadFromRuntime();
            });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return attached == 4; });
    }
    ManagedThreadHandle fifth = reinterpret_cast<ManagedThreadHandle>(1);
    std::thread([&] { fifth = AttachCurrentThreadToRuntime(); }).join();
    EXPECT_EQ(nullptr, fifth);
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
        changed.notify_all();
    }
    for (std::thread& holder : holders)
        holder.join();

    std::thread(
        []
        {
            ManagedThreadHandle first = AttachCurrentThreadToRuntime();
            EXPECT_NE(nullptr, first);
            EXPECT_EQ(first, AttachCurrentThreadToRuntime());
            EXPECT_TRUE(DetachCurrentThreadFromRuntime());
            EXPECT_EQ(first, ManagedCurrentThread());
            EXPECT_TRUE(DetachCurrentThreadFromRuntime());
            EXPECT_EQ(nullptr, ManagedCurrentThread());
            EXPECT_FALSE(DetachCurrentThreadFromRuntime());
            ScopedRuntimeThreadAttachment scope;
            EXPECT_TRUE(scope.IsAttached());
            EXPECT_NE(nullptr, pravix::String::FromUTF8("allocated on a foreign thread"));
        })
        .join();
}
} // namespace
