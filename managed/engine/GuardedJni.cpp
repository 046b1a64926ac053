#include "managed/engine/GuardedJni.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/AndroidJNI.h"
#include "managed/engine/JavaException.h"

namespace TessalyEngine
{
namespace
{
// Deletes a local reference however the check ends.
struct LocalReference
{
    intptr_t reference = 0;
    ~LocalReference()
    {
        if (reference != 0)
            AndroidJNI::DeleteLocalRef(reference);
    }
};
} // namespace

void GuardedJni::CheckException()
{
    LocalReference exception{AndroidJNI::ExceptionOccurred()};
    if (exception.reference == 0)
        return;
    AndroidJNI::ExceptionClear();
    LocalReference objectClass{AndroidJNI::FindClass(pravix::Str("java/lang/Object"))};
    LocalReference traceClass{AndroidJNI::FindClass(pravix::Str("com/tessaly/engine/JavaStackTrace"))};
    const intptr_t toString =
        AndroidJNI::GetMethodID(objectClass.reference, pravix::Str("toString"), pravix::Str("()Ljava/lang/String;"));
    const intptr_t traceText = AndroidJNI::GetStaticMethodID(traceClass.reference, pravix::Str("getStackTraceString"),
                                                             pravix::Str("(Ljava/lang/Throwable;)Ljava/lang/String;"));
    pravix::Ref<pravix::Array<jvalue>> args = pravix::Array<jvalue>::New(1);
    (*args)[0].l = exception.reference;
    pravix::Ref<pravix::String> message =
        AndroidJNI::CallStringMethod(exception.reference, toString, pravix::Array<jvalue>::New(0));
    pravix::Ref<pravix::String> trace = AndroidJNI::CallStaticStringMethod(traceClass.reference, traceText, args);
    pravix::Throw(pravix::NewObject<JavaException>(message.Get(), trace.Get()));
}

void GuardedJni::DeleteLocalRef(intptr_t reference)
{
    if (reference != 0)
        AndroidJNI::DeleteLocalRef(reference);
}

void GuardedJni::DeleteGlobalRef(intptr_t reference)
{
    if (reference != 0)
        AndroidJNI::DeleteGlobalRef(reference);
}

intptr_t GuardedJni::FindClass(pravix::String* name)
{
    return Guarded([&] { return AndroidJNI::FindClass(name); });
}

intptr_t GuardedJni::FromReflectedMethod(intptr_t member)
{
    return Guarded([&] { return AndroidJNI::FromReflectedMethod(member); });
}

intptr_t GuardedJni::FromReflectedField(intptr_t member)
{
    return Guarded([&] { return AndroidJNI::FromReflectedField(member); });
}

intptr_t GuardedJni::NewObject(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::NewObject(klass, methodID, args); });
}

intptr_t GuardedJni::GetObjectClass(intptr_t object)
{
    return Guarded([&] { return AndroidJNI::GetObjectClass(object); });
}

intptr_t GuardedJni::GetMethodID(intptr_t klass, pravix::String* name, pravix::String* signature)
{
    return Guarded([&] { return AndroidJNI::GetMethodID(klass, name, signature); });
}

intptr_t GuardedJni::GetFieldID(intptr_t klass, pravix::String* name, pravix::String* signature)
{
    return Guarded([&] { return AndroidJNI::GetFieldID(klass, name, signature); });
}

intptr_t GuardedJni::GetStaticMethodID(intptr_t klass, pravix::String* name, pravix::String* signature)
{
    return Guarded([&] { return AndroidJNI::GetStaticMethodID(klass, name, signature); });
}

intptr_t GuardedJni::GetStaticFieldID(intptr_t klass, pravix::String* name, pravix::String* signature)
{
    return Guarded([&] { return AndroidJNI::GetStaticFieldID(klass, name, signature); });
}

intptr_t GuardedJni::NewStringUTF(pravix::String* text)
{
    return Guarded([&] { return AndroidJNI::NewStringUTF(text); });
}

pravix::String* GuardedJni::GetStringUTFChars(intptr_t text)
{
    return Guarded([&] { return AndroidJNI::GetStringUTFChars(text); });
}

pravix::String* GuardedJni::CallStringMethod(intptr_t object, intptr_t methodID,
                                             pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallStringMethod(object, methodID, args); });
}

intptr_t GuardedJni::CallObjectMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallObjectMethod(object, methodID, args); });
}

int32_t GuardedJni::CallIntMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallIntMethod(object, methodID, args); });
}

bool GuardedJni::CallBooleanMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallBooleanMethod(object, methodID, args); });
}

int16_t GuardedJni::CallShortMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallShortMethod(object, methodID, args); });
}

uint8_t GuardedJni::CallByteMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallByteMethod(object, methodID, args); });
}

char16_t GuardedJni::CallCharMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallCharMethod(object, methodID, args); });
}

float GuardedJni::CallFloatMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallFloatMethod(object, methodID, args); });
}

double GuardedJni::CallDoubleMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallDoubleMethod(object, methodID, args); });
}

int64_t GuardedJni::CallLongMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallLongMethod(object, methodID, args); });
}

void GuardedJni::CallVoidMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    Guarded([&] { AndroidJNI::CallVoidMethod(object, methodID, args); });
}

pravix::String* GuardedJni::GetStringField(intptr_t object, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetStringField(object, fieldID); });
}

intptr_t GuardedJni::GetObjectField(intptr_t object, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetObjectField(object, fieldID); });
}

int32_t GuardedJni::GetIntField(intptr_t object, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetIntField(object, fieldID); });
}

bool GuardedJni::GetBooleanField(intptr_t object, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetBooleanField(object, fieldID); });
}

int16_t GuardedJni::GetShortField(intptr_t object, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetShortField(object, fieldID); });
}

uint8_t GuardedJni::GetByteField(intptr_t object, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetByteField(object, fieldID); });
}

char16_t GuardedJni::GetCharField(intptr_t object, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetCharField(object, fieldID); });
}

float GuardedJni::GetFloatField(intptr_t object, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetFloatField(object, fieldID); });
}

double GuardedJni::GetDoubleField(intptr_t object, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetDoubleField(object, fieldID); });
}

int64_t GuardedJni::GetLongField(intptr_t object, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetLongField(object, fieldID); });
}

pravix::String* GuardedJni::CallStaticStringMethod(intptr_t klass, intptr_t methodID,
                                                   pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallStaticStringMethod(klass, methodID, args); });
}

intptr_t GuardedJni::CallStaticObjectMethod(intptr_t klass, intptr_t methodID,
                                            pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallStaticObjectMethod(klass, methodID, args); });
}

int32_t GuardedJni::CallStaticIntMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallStaticIntMethod(klass, methodID, args); });
}

bool GuardedJni::CallStaticBooleanMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallStaticBooleanMethod(klass, methodID, args); });
}

int16_t GuardedJni::CallStaticShortMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallStaticShortMethod(klass, methodID, args); });
}

uint8_t GuardedJni::CallStaticByteMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallStaticByteMethod(klass, methodID, args); });
}

char16_t GuardedJni::CallStaticCharMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallStaticCharMethod(klass, methodID, args); });
}

float GuardedJni::CallStaticFloatMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallStaticFloatMethod(klass, methodID, args); });
}

double GuardedJni::CallStaticDoubleMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallStaticDoubleMethod(klass, methodID, args); });
}

int64_t GuardedJni::CallStaticLongMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return Guarded([&] { return AndroidJNI::CallStaticLongMethod(klass, methodID, args); });
}

pravix::String* GuardedJni::GetStaticStringField(intptr_t klass, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetStaticStringField(klass, fieldID); });
}

intptr_t GuardedJni::GetStaticObjectField(intptr_t klass, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetStaticObjectField(klass, fieldID); });
}

int32_t GuardedJni::GetStaticIntField(intptr_t klass, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetStaticIntField(klass, fieldID); });
}

bool GuardedJni::GetStaticBooleanField(intptr_t klass, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetStaticBooleanField(klass, fieldID); });
}

int16_t GuardedJni::GetStaticShortField(intptr_t klass, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetStaticShortField(klass, fieldID); });
}

uint8_t GuardedJni::GetStaticByteField(intptr_t klass, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetStaticByteField(klass, fieldID); });
}

char16_t GuardedJni::GetStaticCharField(intptr_t klass, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetStaticCharField(klass, fieldID); });
}

float GuardedJni::GetStaticFloatField(intptr_t klass, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetStaticFloatField(klass, fieldID); });
}

double GuardedJni::GetStaticDoubleField(intptr_t klass, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetStaticDoubleField(klass, fieldID); });
}

int64_t GuardedJni::GetStaticLongField(intptr_t klass, intptr_t fieldID)
{
    return Guarded([&] { return AndroidJNI::GetStaticLongField(klass, fieldID); });
}

void GuardedJni::SetStaticStringField(intptr_t klass, intptr_t fieldID, pravix::String* value)
{
    Guarded([&] { AndroidJNI::SetStaticStringField(klass, fieldID, value); });
}

void GuardedJni::SetStaticObjectField(intptr_t klass, intptr_t fieldID, intptr_t value)
{
    Guarded([&] { AndroidJNI::SetStaticObjectField(klass, fieldID, value); });
}

void GuardedJni::SetStaticIntField(intptr_t klass, intptr_t fieldID, int32_t value)
{
    Guarded([&] { AndroidJNI::SetStaticIntField(klass, fieldID, value); });
}

void GuardedJni::SetStaticBooleanField(intptr_t klass, intptr_t fieldID, bool value)
{
    Guarded([&] { AndroidJNI::SetStaticBooleanField(klass, fieldID, value); });
}

void GuardedJni::SetStaticShortField(intptr_t klass, intptr_t fieldID, int16_t value)
{
    Guarded([&] { AndroidJNI::SetStaticShortField(klass, fieldID, value); });
}

void GuardedJni::SetStaticByteField(intptr_t klass, intptr_t fieldID, uint8_t value)
{
    Guarded([&] { AndroidJNI::SetStaticByteField(klass, fieldID, value); });
}

void GuardedJni::SetStaticCharField(intptr_t klass, intptr_t fieldID, char16_t value)
{
    Guarded([&] { AndroidJNI::SetStaticCharField(klass, fieldID, value); });
}

void GuardedJni::SetStaticFloatField(intptr_t klass, intptr_t fieldID, float value)
{
    Guarded([&] { AndroidJNI::SetStaticFloatField(klass, fieldID, value); });
}

void GuardedJni::SetStaticDoubleField(intptr_t klass, intptr_t fieldID, double value)
{
    Guarded([&] { AndroidJNI::SetStaticDoubleField(klass, fieldID, value); });
}

void GuardedJni::SetStaticLongField(intptr_t klass, intptr_t fieldID, int64_t value)
{
    Guarded([&] { AndroidJNI::SetStaticLongField(klass, fieldID, value); });
}

intptr_t GuardedJni::ToBooleanArray(pravix::Array<bool>* array)
{
    return Guarded([&] { return AndroidJNI::ToBooleanArray(array); });
}

intptr_t GuardedJni::ToByteArray(pravix::Array<uint8_t>* array)
{
    return Guarded([&] { return AndroidJNI::ToByteArray(array); });
}

intptr_t GuardedJni::ToCharArray(pravix::Array<char16_t>* array)
{
    return Guarded([&] { return AndroidJNI::ToCharArray(array); });
}

intptr_t GuardedJni::ToShortArray(pravix::Array<int16_t>* array)
{
    return Guarded([&] { return AndroidJNI::ToShortArray(array); });
}

intptr_t GuardedJni::ToIntArray(pravix::Array<int32_t>* array)
{
    return Guarded([&] { return AndroidJNI::ToIntArray(array); });
}

intptr_t GuardedJni::ToLongArray(pravix::Array<int64_t>* array)
{
    return Guarded([&] { return AndroidJNI::ToLongArray(array); });
}

intptr_t GuardedJni::ToFloatArray(pravix::Array<float>* array)
{
    return Guarded([&] { return AndroidJNI::ToFloatArray(array); });
}

intptr_t GuardedJni::ToDoubleArray(pravix::Array<double>* array)
{
    return Guarded([&] { return AndroidJNI::ToDoubleArray(array); });
}

intptr_t GuardedJni::ToObjectArray(pravix::Array<intptr_t>* array, intptr_t elementClass)
{
    return Guarded([&] { return AndroidJNI::ToObjectArray(array, elementClass); });
}

pravix::Array<bool>* GuardedJni::FromBooleanArray(intptr_t array)
{
    return Guarded([&] { return AndroidJNI::FromBooleanArray(array); });
}

pravix::Array<uint8_t>* GuardedJni::FromByteArray(intptr_t array)
{
    return Guarded([&] { return AndroidJNI::FromByteArray(array); });
}

pravix::Array<char16_t>* GuardedJni::FromCharArray(intptr_t array)
{
    return Guarded([&] { return AndroidJNI::FromCharArray(array); });
}

pravix::Array<int16_t>* GuardedJni::FromShortArray(intptr_t array)
{
    return Guarded([&] { return AndroidJNI::FromShortArray(array); });
}

pravix::Array<int32_t>* GuardedJni::FromIntArray(intptr_t array)
{
    return Guarded([&] { return AndroidJNI::FromIntArray(array); });
}

pravix::Array<int64_t>* GuardedJni::FromLongArray(intptr_t array)
{
    return Guarded([&] { return AndroidJNI::FromLongArray(array); });
}

pravix::Array<float>* GuardedJni::FromFloatArray(intptr_t array)
{
    return Guarded([&] { return AndroidJNI::FromFloatArray(array); });
}

pravix::Array<double>* GuardedJni::FromDoubleArray(intptr_t array)
{
    return Guarded([&] { return AndroidJNI::FromDoubleArray(array); });
}

int32_t GuardedJni::GetArrayLength(intptr_t array)
{
    return Guarded([&] { return AndroidJNI::GetArrayLength(array); });
}
} // namespace TessalyEngine
