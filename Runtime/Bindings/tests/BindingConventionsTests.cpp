#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <type_traits>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/StringView.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"
#include "Runtime/Pravix/ManagedThreadAttachment.h"
#include "managed/engine/InternalCalls/ObjectCalls.h"
#include "managed/engine/TessalyException.h"

// The frame every binding shares, shown through bindings of this test that use the toolbox the way the
// engine's do, each called through a typed wrapper as managed code calls it.
namespace bindingconventions
{
// A managed engine object: its first field, at byte 16, is the native pointer.
class EngineObject : public pravix::Object
{
    PRAVIX_OBJECT(EngineObject, pravix::Object)
public:
    EngineObject() = default;
    void* m_CachedPtr = nullptr;
};

struct Vector3
{
    float x, y, z;
};

std::string s_LastUTF8;

// The native object stands for itself: the bindings only pass it on.
Object* ReceiverNative(pravix::Object* self)
{
    return NativeObjectOrThrow(&self);
}

pravix::String* StringRoundTrip(pravix::String* text)
{
    ManagedObjectPtr managed = text;
    const EngineString utf8 = ManagedStringParamToUTF8(&managed);
    s_LastUTF8.assign(utf8.c_str(), utf8.size());
    return static_cast<pravix::String*>(ManagedStringNewLength(utf8.c_str(), utf8.size()));
}

// A long string converted, then a raise: the conversion's buffers go with the unwinding.
void StringThenRaise(pravix::String* text)
{
    ManagedObjectPtr managed = text;
    const EngineString utf8 = ManagedStringParamToUTF8(&managed);
    RaiseManagedArgumentException("%zu bytes", utf8.size());
}

int32_t SumArray(pravix::Object* array)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < ManagedArrayLength(array); i++)
        sum += *static_cast<int32_t*>(ManagedArrayElementAddress(array, i, sizeof(int32_t)));
    return sum;
}

pravix::Object* SquaresArray(int32_t count)
{
    ManagedObjectPtr array = NewManagedArray(pravix::ClassOf<int32_t>(), sizeof(int32_t), count);
    for (int32_t i = 0; i < count; i++)
        *static_cast<int32_t*>(ManagedArrayElementAddress(array, i, sizeof(int32_t))) = i * i;
    return array;
}

void FillSquares(pravix::List<int32_t>* list, int32_t count)
{
    int32_t* items = ManagedCheckNotNull(list)->PrepareNativeFill(count);
    for (int32_t i = 0; i < count; i++)
        items[i] = i * i;
}

void ScaleVector(Vector3* value, float factor, Vector3* result)
{
    *result = {value->x * factor, value->y * factor, value->z * factor};
}

void RaiseArgument(int32_t index)
{
    RaiseManagedArgumentException("Index %d is out of range.", index);
}

void RaiseEngineState()
{
    RaiseTessalyException("Tag: %s is not defined.", "Enemy");
}

#define BINDING_TEST_CALLS(X)                                                                                          \
    X(ReceiverNative, "ReceiverNative", "(TessalyEngine.Object)", Object*(pravix::Object*))                            \
    X(StringRoundTrip, "StringRoundTrip", "(System.String)", pravix::String*(pravix::String*))                         \
    X(StringThenRaise, "StringThenRaise", "(System.String)", void(pravix::String*))                                    \
    X(SumArray, "SumArray", "(System.Int32[])", int32_t(pravix::Object*))                                              \
    X(SquaresArray, "SquaresArray", "(System.Int32)", pravix::Object*(int32_t))                                        \
    X(FillSquares, "FillSquares", "(System.Collections.Generic.List`1<System.Int32>,System.Int32)",                    \
      void(pravix::List<int32_t>*, int32_t))                                                                           \
    X(ScaleVector, "INTERNAL_CALL_ScaleVector", "(TessalyEngine.Vector3&,System.Single,TessalyEngine.Vector3&)",       \
      void(Vector3*, float, Vector3*))                                                                                 \
    X(RaiseArgument, "RaiseArgument", "(System.Int32)", void(int32_t))                                                 \
    X(RaiseEngineState, "RaiseEngineState", "()", void())

#define BINDING_TEST_WRAPPER(function, member, parameters, type)                                                       \
    inline constexpr char function##Signature[] = "TessalyEngine.BindingTests::" member parameters;                    \
    inline constexpr TessalyEngine::InternalCall<function##Signature, type> Call##function{};
BINDING_TEST_CALLS(BINDING_TEST_WRAPPER)
#undef BINDING_TEST_WRAPPER

void RegisterBindingTestCalls()
{
#define BINDING_TEST_REGISTRATION(function, member, parameters, type)                                                  \
    RegisterInternalCall("TessalyEngine.BindingTests::" member,                                                        \
                         reinterpret_cast<const void*>(static_cast<std::add_pointer_t<type>>(&function)));
    BINDING_TEST_CALLS(BINDING_TEST_REGISTRATION)
#undef BINDING_TEST_REGISTRATION
}

// The engine assembly as the scripting manager lists it.
class EngineImages : public ManagedImageListService
{
public:
    int GetImageCount() const override { return 1; }
    ManagedImageHandle GetImage(int) const override { return TessalyEngine::TessalyException::StaticClass()->image; }
};
EngineImages s_Images;

// What a call gave its managed caller: its result as text, or the exception's class and message.
std::string Outcome(const std::function<std::string()>& call)
{
    try
    {
        return call();
    }
    catch (pravix::Exception* exception)
    {
        return std::string(exception->GetClass()->name) + ": " + exception->GetMessage()->ToUTF8();
    }
}

std::string Hex(const std::string& bytes)
{
    std::string text;
    char digits[4];
    for (unsigned char byte : bytes)
    {
        std::snprintf(digits, sizeof(digits), "%02x ", byte);
        text += digits;
    }
    return text;
}

std::string Units(pravix::String* text)
{
    std::string units;
    for (int32_t i = 0; i < text->Length(); i++)
        units += std::to_string(static_cast<uint32_t>(text->Chars()[i])) + " ";
    return units;
}

EngineObject* BoundObject(Object* native)
{
    auto* managed = pravix::NewObject<EngineObject>();
    ManagedObjectSetNative(managed, native);
    return managed;
}
} // namespace bindingconventions

PRAVIX_DEFINE_CLASS(bindingconventions::EngineObject, pravix::Object, "BindingTests.dll", "TessalyEngine", "Object") {}

TEST(BindingConventions, EachKindOfArgumentResultAndFailureReachesTheManagedCallerAsTheConventionsSay)
{
    using namespace bindingconventions;
    RegisterBindingTestCalls();
    SetManagedImageListService(&s_Images);
    static int s_NativeStandIn = 0;
    Object* const native = reinterpret_cast<Object*>(&s_NativeStandIn);
    const std::u16string withSurrogates = u"h\u00e9llo \U0001D11E";
    const std::u16string longText(600, u'\u20ac');

    struct Case
    {
        const char* convention;
        std::function<std::string()> call;
        std::string expected;
    };
    const Case cases[] = {
        {"a live receiver gives its native object",
         [&] { return std::string(CallReceiverNative(BoundObject(native)) == native ? "native" : "other"); }, "native"},
        {"a null receiver", [] { return std::to_string(CallReceiverNative(nullptr) != nullptr); },
         "NullReferenceException: "},
        {"a destroyed receiver (native pointer zeroed)",
         [&]
         {
             EngineObject* managed = BoundObject(native);
             ManagedObjectSetNative(managed, nullptr);
             return std::to_string(CallReceiverNative(managed) != nullptr);
         },
         "NullReferenceException: "},
        {"UTF-16 with a surrogate pair in, as UTF-8",
         [&]
         {
             CallStringRoundTrip(pravix::String::FromUTF16(withSurrogates));
             return Hex(s_LastUTF8);
         },
         "68 c3 a9 6c 6c 6f 20 f0 9d 84 9e "},
        {"UTF-8 back, the surrogate pair whole",
         [&] { return Units(CallStringRoundTrip(pravix::String::FromUTF16(withSurrogates))); },
         "104 233 108 108 111 32 55348 56606 "},
        {"a null string is the empty string", [] { return "[" + CallStringRoundTrip(nullptr)->ToUTF8() + "]"; }, "[]"},
        {"a string past the stack buffer",
         [&] { return std::to_string(CallStringRoundTrip(pravix::String::FromUTF16(longText))->Length()); }, "600"},
        {"a long string, then a raise", [&] { return (CallStringThenRaise(pravix::String::FromUTF16(longText)), ""); },
         "ArgumentException: 1800 bytes"},
        {"an array in",
         [] {
             return std::to_string(CallSumArray(pravix::Array<int32_t>::From({1, 2, 3, 4})));
         },
         "10"},
        {"a null array has no elements", [] { return std::to_string(CallSumArray(nullptr)); }, "0"},
        {"a new array out", [] { return std::to_string(CallSumArray(CallSquaresArray(4))); }, "14"},
        {"a list whose item array is too short gets an array of exactly the count",
         []
         {
             auto* list = pravix::NewObject<pravix::List<int32_t>>();
             list->Add(7);
             pravix::Array<int32_t>* before = list->Items();
             CallFillSquares(list, 5);
             return std::to_string(list->Count()) + (list->Items() == before ? " same " : " new ") +
                    std::to_string(list->Items()->Length()) + " " + std::to_string((*list)[4]);
         },
         "5 new 5 16"},
        {"a list large enough keeps its items and what lies behind the results",
         []
         {
             auto* list = pravix::NewObject<pravix::List<int32_t>>();
             for (int32_t value : {9, 9, 9, 9, 9})
                 list->Add(value);
             pravix::Array<int32_t>* before = list->Items();
             std::string version = " version kept";
             try
             {
                 list->ForEach([&](int32_t) { CallFillSquares(list, 2); });
             }
             catch (pravix::InvalidOperationException*)
             {
                 version = " version advanced";
             }
             return std::to_string(list->Count()) + (list->Items() == before ? " same " : " new ") +
                    std::to_string(before->Data()[1]) + " " + std::to_string(before->Data()[4]) + version;
         },
         "2 same 1 9 version advanced"},
        {"a null list", [] { return (CallFillSquares(nullptr, 1), ""); }, "NullReferenceException: (null)"},
        {"value types by reference, the result last",
         []
         {
             Vector3 value{1.0f, -2.0f, 0.5f};
             Vector3 result{};
             CallScaleVector(&value, 2.0f, &result);
             return std::to_string(result.x) + " " + std::to_string(result.y) + " " + std::to_string(result.z);
         },
         "2.000000 -4.000000 1.000000"},
        {"a bad argument raised in native code", [] { return (CallRaiseArgument(7), ""); },
         "ArgumentException: Index 7 is out of range."},
        {"a forbidding engine state raised in native code", [] { return (CallRaiseEngineState(), ""); },
         "TessalyException: Tag: Enemy is not defined."},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, Outcome(row.call)) << row.convention;
    SetManagedImageListService(nullptr);
}

// The one explicit thread check: quiet on the main thread, TessalyException from any other.
TEST(BindingConventions, EnsureRunningOnMainThreadRaisesItsMessageOffTheMainThread)
{
    using namespace bindingconventions;
    RegisterAllInternalCalls();
    SetManagedImageListService(&s_Images);
    SetCurrentThreadAsMain();
    const auto ensure = [] { return (TessalyEngine::InternalCalls::ObjectEnsureRunningOnMainThread(), "quiet"); };
    EXPECT_EQ("quiet", Outcome(ensure));

    std::string offMain;
    std::thread other(
        [&]
        {
            ScopedRuntimeThreadAttachment attachment;
            offMain = Outcome(ensure);
        });
    other.join();
    EXPECT_EQ("TessalyException: EnsureRunningOnMainThread can only be called from the main thread", offMain);
    SetManagedImageListService(nullptr);
}

// The conversion's temporary buffer and the engine string both go back when the raise unwinds the
// binding; LeakSanitizer cannot see into the engine's allocators, so their own counts tell.
TEST(BindingConventions, ALongStringThenARaiseGivesBackEverythingTheBindingAllocated)
{
    using namespace bindingconventions;
    RegisterBindingTestCalls();
    const AllocatorRegistry& allocators = AllocatorRegistryInstance();
    const BaseAllocator* temporary = allocators.GetAllocator(kMemTempAlloc);
    const BaseAllocator* strings = allocators.GetAllocator(kMemString);
    pravix::String* text = pravix::String::FromUTF16(std::u16string(2000, u'\u20ac'));
    const size_t temporaryBefore = temporary->GetUsedBytes();
    const size_t stringsBefore = strings->GetUsedBytes();

    EXPECT_EQ("ArgumentException: 6000 bytes", Outcome([&] { return (CallStringThenRaise(text), ""); }));
    EXPECT_EQ(temporaryBefore, temporary->GetUsedBytes());
    EXPECT_EQ(stringsBefore, strings->GetUsedBytes());
}
