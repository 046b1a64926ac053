#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Platform/Pravix/String.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "managed/engine/AndroidJNI.h"
#include "managed/engine/AndroidJNIHelper.h"
#include "managed/engine/GuardedJni.h"
#include "managed/engine/JavaException.h"
#include "managed/engine/JavaTypedCalls.h"

using TessalyEngine::AndroidJNI;
using TessalyEngine::AndroidJNIHelperCore;
using TessalyEngine::GuardedJni;
using TessalyEngine::JavaArguments;
using TessalyEngine::JavaClassHandle;
using TessalyEngine::JavaObjectHandle;
using TessalyEngine::jvalue;

namespace
{
// The message of the exception the call raises, "" when it raises none.
template <class Call> std::string RaisedMessage(Call&& call)
{
    try
    {
        call();
    }
    catch (pravix::Exception* exception)
    {
        return exception->GetMessage()->ToUTF8();
    }
    return std::string();
}

JavaArguments* Arguments(std::initializer_list<pravix::Object*> values)
{
    JavaArguments* args = JavaArguments::New(static_cast<int64_t>(values.size()));
    int32_t index = 0;
    for (pravix::Object* value : values)
        (*args)[index++] = value;
    return args;
}

// A handle around a made-up class reference: by name nothing can be found here.
JavaClassHandle* SomeClass()
{
    return pravix::NewObject<JavaClassHandle>(intptr_t{7});
}
} // namespace

// Without a Java virtual machine every reference, id and number comes back zero and every text or array
// null, and the calls that only act raise nothing.
TEST(JavaBridgeCalls, EveryOperationAnswersZeroWithoutAJavaVirtualMachine)
{
    RegisterAllInternalCalls();
    pravix::Ref<pravix::Array<jvalue>> args = pravix::Array<jvalue>::New(1);
    EXPECT_EQ(0, AndroidJNI::FindClass(pravix::Str("java/lang/String")));
    EXPECT_EQ(0, AndroidJNI::ExceptionOccurred());
    EXPECT_EQ(0, AndroidJNI::GetMethodID(7, pravix::Str("length"), pravix::Str("()I")));
    EXPECT_EQ(0, AndroidJNI::NewObject(7, 8, args));
    EXPECT_EQ(0, AndroidJNI::CallStaticObjectMethod(7, 8, args));
    EXPECT_EQ(0, AndroidJNI::GetObjectArrayElement(7, 0));
    EXPECT_EQ(0, AndroidJNI::ToIntArray(pravix::Array<int32_t>::From({1, 2})));
    EXPECT_EQ(0, AndroidJNI::GetArrayLength(7));
    EXPECT_EQ(0, AndroidJNI::CallIntMethod(7, 8, args));
    EXPECT_EQ(0, AndroidJNI::GetStaticLongField(7, 8));
    EXPECT_FALSE(AndroidJNI::CallStaticBooleanMethod(7, 8, args));
    EXPECT_EQ(u'\0', AndroidJNI::GetCharField(7, 8));
    EXPECT_EQ(0.0, AndroidJNI::CallDoubleMethod(7, 8, args));
    EXPECT_EQ(nullptr, AndroidJNI::GetStringUTFChars(7));
    EXPECT_EQ(nullptr, AndroidJNI::CallStringMethod(7, 8, args));
    EXPECT_EQ(nullptr, AndroidJNI::FromByteArray(7));
    AndroidJNI::SetStaticStringField(7, 8, pravix::Str("x"));
    AndroidJNI::CallVoidMethod(7, 8, nullptr);
    AndroidJNI::ExceptionClear();
}

namespace
{
int g_LocalDeletions = 0;
void CountLocalDeletion(intptr_t)
{
    g_LocalDeletions++;
}
} // namespace

// The guarded calls check for a pending Java exception after each call; none is ever pending here, and a
// zero reference is never handed to the deletion.
TEST(JavaBridgeCalls, GuardedCallsAnswerZeroAndDeleteOnlyRealReferences)
{
    RegisterAllInternalCalls();
    EXPECT_EQ(0, GuardedJni::FindClass(pravix::Str("java/lang/Object")));
    EXPECT_EQ(0, GuardedJni::GetArrayLength(0));
    EXPECT_EQ(nullptr, GuardedJni::GetStringUTFChars(0));
    EXPECT_EQ(0, GuardedJni::CallStaticIntMethod(0, 0, pravix::Array<jvalue>::New(0)));
    GuardedJni::SetStaticDoubleField(0, 0, 1.5);

    pravix::RegisterInternalCall("TessalyEngine.AndroidJNI::DeleteLocalRef",
                                 reinterpret_cast<const void*>(&CountLocalDeletion));
    g_LocalDeletions = 0;
    GuardedJni::DeleteLocalRef(0);
    EXPECT_EQ(0, g_LocalDeletions);
    GuardedJni::DeleteLocalRef(5);
    EXPECT_EQ(1, g_LocalDeletions);
    RegisterAllInternalCalls();
}

// Each managed argument fills its own kind of slot and adds its descriptor; an absent one is a zero object
// of the root class, and a signed byte has no Java kind: its slot stays zero and its descriptor is empty.
TEST(JavaBridgeObjects, ArgumentsConvertToSlotsAndDescriptors)
{
    RegisterAllInternalCalls();
    pravix::Ref<JavaArguments> absent = Arguments({nullptr});
    pravix::Ref<pravix::Array<jvalue>> slots = AndroidJNIHelperCore::CreateJNIArgArray(absent);
    ASSERT_EQ(1, slots->Length());
    EXPECT_EQ(0, (*slots)[0].l);
    EXPECT_EQ("(Ljava/lang/Object;)V", AndroidJNIHelperCore::GetSignature(absent));

    pravix::Ref<JavaArguments> mixed = Arguments(
        {pravix::BoxValue<int32_t>(5), pravix::BoxValue<bool>(true), pravix::BoxValue<uint8_t>(200),
         pravix::BoxValue<int16_t>(-3), pravix::BoxValue<int64_t>(int64_t{1} << 40), pravix::BoxValue<float>(1.5f),
         pravix::BoxValue<double>(2.25), pravix::BoxValue<char16_t>(u'z'), pravix::BoxValue<int8_t>(-1),
         pravix::Str("text"), pravix::Array<int32_t>::From({1, 2}), SomeClass()});
    EXPECT_EQ("(IZBSJFDCLjava/lang/String;[ILjava/lang/Class;)V", AndroidJNIHelperCore::GetSignature(mixed));
    slots = AndroidJNIHelperCore::CreateJNIArgArray(mixed);
    EXPECT_EQ(5, (*slots)[0].i);
    EXPECT_TRUE((*slots)[1].z);
    EXPECT_EQ(200, (*slots)[2].b);
    EXPECT_EQ(-3, (*slots)[3].s);
    EXPECT_EQ(int64_t{1} << 40, (*slots)[4].j);
    EXPECT_EQ(1.5f, (*slots)[5].f);
    EXPECT_EQ(2.25, (*slots)[6].d);
    EXPECT_EQ(u'z', (*slots)[7].c);
    EXPECT_EQ(0, (*slots)[8].j);
    AndroidJNIHelperCore::DeleteJNIArgArray(mixed, slots);
}

// A two-dimensional array and a class the bridge has no Java kind for are refused, naming what they are.
TEST(JavaBridgeObjects, UnsupportedArgumentsAreRefused)
{
    RegisterAllInternalCalls();
    const int32_t lengths[] = {2, 2};
    pravix::Ref<pravix::ArrayBase> grid =
        pravix::ArrayBase::NewMultiDimensional(pravix::ClassOf<int32_t>(), lengths, 2);
    EXPECT_NE("", RaisedMessage([&] { AndroidJNIHelperCore::GetSignature(Arguments({grid})); }));
    pravix::Ref<pravix::Object> plain = pravix::NewObject<pravix::Object>();
    EXPECT_NE(
        std::string::npos,
        RaisedMessage([&] { AndroidJNIHelperCore::CreateJNIArgArray(Arguments({plain})); }).find("System.Object"));
}

// Nothing can be found by name here: a class or object handle by name ends with the zero-class error.
TEST(JavaBridgeObjects, HandlesByNameRaiseTheZeroClassError)
{
    RegisterAllInternalCalls();
    const std::string byClass =
        RaisedMessage([] { pravix::NewObject<JavaClassHandle>(pravix::Str("java/lang/String")); });
    EXPECT_NE(std::string::npos, byClass.find("JavaClassHandle with null ptr")) << byClass;
    EXPECT_EQ(byClass,
              RaisedMessage([] { pravix::NewObject<JavaObjectHandle>(pravix::Str("java/lang/Object"), nullptr); }));
    EXPECT_NE(
        std::string::npos,
        RaisedMessage([] { pravix::NewObject<JavaObjectHandle>(intptr_t{0}); }).find("JavaObjectHandle with null ptr"));

    // A runnable goes as a proxy of the runnable interface, which cannot be found either.
    pravix::Ref<TessalyEngine::JavaRunnable> runnable = TessalyEngine::JavaRunnable::Create([] {});
    pravix::Ref<JavaArguments> args = Arguments({runnable});
    EXPECT_EQ("(Ljava/lang/Runnable;)V", AndroidJNIHelperCore::GetSignature(args));
    EXPECT_EQ(byClass, RaisedMessage([&] { AndroidJNIHelperCore::CreateJNIArgArray(args); }));
}

// A Java exception reads as its Java stack trace, then the ordinary text with the Java text form.
TEST(JavaBridgeObjects, AJavaExceptionShowsTheJavaStackTraceFirst)
{
    pravix::Ref<TessalyEngine::JavaException> exception = pravix::NewObject<TessalyEngine::JavaException>(
        pravix::Str("java.io.IOException: gone"), pravix::Str("\tat Store.read\n"));
    const std::string text = exception->ToString()->ToUTF8();
    EXPECT_EQ(0u, text.find("\tat Store.read\n")) << text;
    EXPECT_NE(std::string::npos, text.find("java.io.IOException: gone")) << text;
    EXPECT_EQ("\tat Store.read\n", exception->GetJavaStackTrace()->ToUTF8());
}

namespace
{
int32_t g_ShortCallArgumentCount = -1;
intptr_t g_ShortCallFirstArgument = -1;
int16_t RecordShortCall(intptr_t, intptr_t, pravix::Array<jvalue>* args)
{
    g_ShortCallArgumentCount = args->Length();
    g_ShortCallFirstArgument = (*args)[0].l;
    return 0;
}
} // namespace

// The typed calls end in their kind's default: zero numbers, null texts, objects and primitive arrays,
// empty text and object arrays; an unsupported kind raises naming it and an absent target raises too.
TEST(JavaBridgeTypedCalls, EachKindEndsInItsDefault)
{
    RegisterAllInternalCalls();
    pravix::Ref<JavaClassHandle> handle = SomeClass();
    pravix::Ref<JavaArguments> none = JavaArguments::New(0);
    EXPECT_EQ(0, JavaObjectHandle::CallTyped<int32_t>(handle, pravix::Str("size"), none));
    EXPECT_EQ(nullptr, JavaObjectHandle::CallTyped<pravix::String*>(handle, pravix::Str("name"), none));
    EXPECT_EQ(0.0, JavaObjectHandle::CallStaticTyped<double>(handle, pravix::Str("ratio"), none));
    EXPECT_EQ(nullptr, JavaObjectHandle::CallTyped<JavaObjectHandle*>(handle, pravix::Str("next"), none));
    EXPECT_EQ(nullptr, JavaObjectHandle::CallTyped<pravix::Array<int32_t>*>(handle, pravix::Str("ids"), none));
    pravix::Array<pravix::Ref<pravix::String>>* names =
        JavaObjectHandle::CallTyped<pravix::Array<pravix::Ref<pravix::String>>*>(handle, pravix::Str("names"), none);
    ASSERT_NE(nullptr, names);
    EXPECT_EQ(0, names->Length());
    EXPECT_EQ(0,
              AndroidJNIHelperCore::ConvertFromJavaArray<pravix::Array<pravix::Ref<JavaObjectHandle>>*>(0)->Length());
    EXPECT_FALSE(JavaObjectHandle::Get<bool>(handle, pravix::Str("ready")));
    EXPECT_EQ(u'\0', JavaObjectHandle::GetStatic<char16_t>(handle, pravix::Str("mark")));

    const std::string unsupported =
        RaisedMessage([&] { JavaObjectHandle::CallTyped<uint32_t>(handle, pravix::Str("count"), none); });
    EXPECT_NE(std::string::npos, unsupported.find("System.UInt32")) << unsupported;
    EXPECT_THROW(JavaObjectHandle::CallTyped<int32_t>(nullptr, pravix::Str("size"), none),
                 pravix::NullReferenceException*);

    // An absent argument array is one absent argument.
    pravix::RegisterInternalCall("TessalyEngine.AndroidJNI::CallStaticShortMethod",
                                 reinterpret_cast<const void*>(&RecordShortCall));
    JavaObjectHandle::CallStaticTyped<int16_t>(handle, pravix::Str("level"), nullptr);
    EXPECT_EQ(1, g_ShortCallArgumentCount);
    EXPECT_EQ(0, g_ShortCallFirstArgument);
    RegisterAllInternalCalls();
}

TEST(JavaBridgeTypedCalls, MethodSignaturesEndInTheResultDescriptor)
{
    pravix::Ref<JavaArguments> none = JavaArguments::New(0);
    EXPECT_EQ("()I", AndroidJNIHelperCore::SignatureOf<int32_t>(none)->ToUTF8());
    EXPECT_EQ("()Ljava/lang/String;", AndroidJNIHelperCore::SignatureOf<pravix::String*>(none)->ToUTF8());
    EXPECT_EQ("(J)[B",
              AndroidJNIHelperCore::SignatureOf<pravix::Array<uint8_t>*>(Arguments({pravix::BoxValue<int64_t>(1)}))
                  ->ToUTF8());
    EXPECT_THROW(AndroidJNIHelperCore::SignatureOf<int32_t>(nullptr), pravix::NullReferenceException*);
}

// Static writes: an absent target or handle value raises; a text or byte array on a class handle goes
// through and changes nothing here; a value boxed as another kind is refused.
TEST(JavaBridgeTypedCalls, StaticWritesCheckTheirTargetAndValue)
{
    RegisterAllInternalCalls();
    pravix::Ref<JavaClassHandle> handle = SomeClass();
    EXPECT_THROW(JavaObjectHandle::SetStatic<pravix::String*>(nullptr, pravix::Str("label"), pravix::Str("x")),
                 pravix::NullReferenceException*);
    EXPECT_EQ("", RaisedMessage(
                      [&]
                      {
                          JavaObjectHandle::SetStatic<pravix::String*>(handle, pravix::Str("label"), pravix::Str("x"));
                          JavaObjectHandle::SetStatic<pravix::Array<uint8_t>*>(handle, pravix::Str("data"),
                                                                               pravix::Array<uint8_t>::From({1, 2}));
                      }));
    EXPECT_EQ(nullptr, JavaObjectHandle::GetStatic<pravix::String*>(handle, pravix::Str("label")));
    EXPECT_THROW(JavaObjectHandle::SetStatic<JavaObjectHandle*>(handle, pravix::Str("peer"), nullptr),
                 pravix::NullReferenceException*);
    EXPECT_THROW(JavaObjectHandle::SetStatic<int32_t>(handle, pravix::Str("count"), pravix::BoxValue<float>(1.0f)),
                 pravix::InvalidCastException*);
    EXPECT_THROW(
        JavaObjectHandle::SetStatic<pravix::String*>(handle, pravix::Str("label"), pravix::BoxValue<int32_t>(1)),
        pravix::InvalidCastException*);
}

namespace
{
intptr_t g_ObjectArrayElementClass = -1;
std::vector<intptr_t> g_ObjectArrayElements;
void RecordObjectArray(pravix::Array<intptr_t>* elements, intptr_t elementClass, intptr_t* out)
{
    g_ObjectArrayElementClass = elementClass;
    g_ObjectArrayElements.assign(elements->begin(), elements->end());
    *out = 0;
}

JavaObjectHandle* HandleOf(intptr_t object, intptr_t javaClass)
{
    JavaObjectHandle* handle = SomeClass();
    handle->rawObject = object;
    handle->rawClass = javaClass;
    return handle;
}
} // namespace

// An array of handles goes as their objects, with their common class as element class, or the root object
// class (zero here, where nothing is found) when their classes differ; an absent element is a zero object.
TEST(JavaBridgeObjects, HandleArraysTakeTheirCommonClass)
{
    RegisterAllInternalCalls();
    pravix::RegisterInternalCall("TessalyEngine.AndroidJNI::INTERNAL_CALL_ToObjectArray",
                                 reinterpret_cast<const void*>(&RecordObjectArray));
    using Handles = pravix::Array<pravix::Ref<JavaObjectHandle>>;
    AndroidJNIHelperCore::ConvertToJNIArray(Handles::From({HandleOf(21, 11), HandleOf(22, 11)}));
    EXPECT_EQ(11, g_ObjectArrayElementClass);
    EXPECT_EQ((std::vector<intptr_t>{21, 22}), g_ObjectArrayElements);
    AndroidJNIHelperCore::ConvertToJNIArray(Handles::From({HandleOf(21, 11), HandleOf(23, 12), nullptr}));
    EXPECT_EQ(0, g_ObjectArrayElementClass);
    EXPECT_EQ((std::vector<intptr_t>{21, 23, 0}), g_ObjectArrayElements);
    RegisterAllInternalCalls();
}
