#include "managed/engine/AndroidJNI.h"

#include "managed/engine/InternalCalls/AndroidJNICalls.h"

namespace TessalyEngine
{
intptr_t AndroidJNI::FindClass(pravix::String* name)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIFindClass(name, &result);
    return result;
}

intptr_t AndroidJNI::FromReflectedMethod(intptr_t member)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIFromReflectedMethod(member, &result);
    return result;
}

intptr_t AndroidJNI::FromReflectedField(intptr_t member)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIFromReflectedField(member, &result);
    return result;
}

intptr_t AndroidJNI::ExceptionOccurred()
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIExceptionOccurred(&result);
    return result;
}

void AndroidJNI::ExceptionDescribe()
{
    InternalCalls::AndroidJNIExceptionDescribe();
}

void AndroidJNI::ExceptionClear()
{
    InternalCalls::AndroidJNIExceptionClear();
}

intptr_t AndroidJNI::NewGlobalRef(intptr_t reference)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNINewGlobalRef(reference, &result);
    return result;
}

void AndroidJNI::DeleteGlobalRef(intptr_t reference)
{
    InternalCalls::AndroidJNIDeleteGlobalRef(reference);
}

void AndroidJNI::DeleteLocalRef(intptr_t reference)
{
    InternalCalls::AndroidJNIDeleteLocalRef(reference);
}

intptr_t AndroidJNI::NewObject(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNINewObject(klass, methodID, args, &result);
    return result;
}

intptr_t AndroidJNI::GetObjectClass(intptr_t object)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIGetObjectClass(object, &result);
    return result;
}

intptr_t AndroidJNI::GetMethodID(intptr_t klass, pravix::String* name, pravix::String* signature)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIGetMethodID(klass, name, signature, &result);
    return result;
}

intptr_t AndroidJNI::GetFieldID(intptr_t klass, pravix::String* name, pravix::String* signature)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIGetFieldID(klass, name, signature, &result);
    return result;
}

intptr_t AndroidJNI::GetStaticMethodID(intptr_t klass, pravix::String* name, pravix::String* signature)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIGetStaticMethodID(klass, name, signature, &result);
    return result;
}

intptr_t AndroidJNI::GetStaticFieldID(intptr_t klass, pravix::String* name, pravix::String* signature)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIGetStaticFieldID(klass, name, signature, &result);
    return result;
}

intptr_t AndroidJNI::NewStringUTF(pravix::String* text)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNINewStringUTF(text, &result);
    return result;
}

pravix::String* AndroidJNI::GetStringUTFChars(intptr_t text)
{
    return InternalCalls::AndroidJNIGetStringUTFChars(text);
}

pravix::String* AndroidJNI::CallStringMethod(intptr_t object, intptr_t methodID,
                                             pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallStringMethod(object, methodID, args);
}

intptr_t AndroidJNI::CallObjectMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNICallObjectMethod(object, methodID, args, &result);
    return result;
}

int32_t AndroidJNI::CallIntMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallIntMethod(object, methodID, args);
}

bool AndroidJNI::CallBooleanMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallBooleanMethod(object, methodID, args);
}

int16_t AndroidJNI::CallShortMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallShortMethod(object, methodID, args);
}

uint8_t AndroidJNI::CallByteMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallByteMethod(object, methodID, args);
}

char16_t AndroidJNI::CallCharMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallCharMethod(object, methodID, args);
}

float AndroidJNI::CallFloatMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallFloatMethod(object, methodID, args);
}

double AndroidJNI::CallDoubleMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallDoubleMethod(object, methodID, args);
}

int64_t AndroidJNI::CallLongMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallLongMethod(object, methodID, args);
}

void AndroidJNI::CallVoidMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    InternalCalls::AndroidJNICallVoidMethod(object, methodID, args);
}

pravix::String* AndroidJNI::GetStringField(intptr_t object, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetStringField(object, fieldID);
}

intptr_t AndroidJNI::GetObjectField(intptr_t object, intptr_t fieldID)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIGetObjectField(object, fieldID, &result);
    return result;
}

int32_t AndroidJNI::GetIntField(intptr_t object, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetIntField(object, fieldID);
}

bool AndroidJNI::GetBooleanField(intptr_t object, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetBooleanField(object, fieldID);
}

int16_t AndroidJNI::GetShortField(intptr_t object, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetShortField(object, fieldID);
}

uint8_t AndroidJNI::GetByteField(intptr_t object, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetByteField(object, fieldID);
}

char16_t AndroidJNI::GetCharField(intptr_t object, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetCharField(object, fieldID);
}

float AndroidJNI::GetFloatField(intptr_t object, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetFloatField(object, fieldID);
}

double AndroidJNI::GetDoubleField(intptr_t object, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetDoubleField(object, fieldID);
}

int64_t AndroidJNI::GetLongField(intptr_t object, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetLongField(object, fieldID);
}

pravix::String* AndroidJNI::CallStaticStringMethod(intptr_t klass, intptr_t methodID,
                                                   pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallStaticStringMethod(klass, methodID, args);
}

intptr_t AndroidJNI::CallStaticObjectMethod(intptr_t klass, intptr_t methodID,
                                            pravix::Array<TessalyEngine::jvalue>* args)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNICallStaticObjectMethod(klass, methodID, args, &result);
    return result;
}

int32_t AndroidJNI::CallStaticIntMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallStaticIntMethod(klass, methodID, args);
}

bool AndroidJNI::CallStaticBooleanMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallStaticBooleanMethod(klass, methodID, args);
}

int16_t AndroidJNI::CallStaticShortMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallStaticShortMethod(klass, methodID, args);
}

uint8_t AndroidJNI::CallStaticByteMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallStaticByteMethod(klass, methodID, args);
}

char16_t AndroidJNI::CallStaticCharMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallStaticCharMethod(klass, methodID, args);
}

float AndroidJNI::CallStaticFloatMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallStaticFloatMethod(klass, methodID, args);
}

double AndroidJNI::CallStaticDoubleMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallStaticDoubleMethod(klass, methodID, args);
}

int64_t AndroidJNI::CallStaticLongMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args)
{
    return InternalCalls::AndroidJNICallStaticLongMethod(klass, methodID, args);
}

pravix::String* AndroidJNI::GetStaticStringField(intptr_t klass, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetStaticStringField(klass, fieldID);
}

intptr_t AndroidJNI::GetStaticObjectField(intptr_t klass, intptr_t fieldID)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIGetStaticObjectField(klass, fieldID, &result);
    return result;
}

int32_t AndroidJNI::GetStaticIntField(intptr_t klass, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetStaticIntField(klass, fieldID);
}

bool AndroidJNI::GetStaticBooleanField(intptr_t klass, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetStaticBooleanField(klass, fieldID);
}

int16_t AndroidJNI::GetStaticShortField(intptr_t klass, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetStaticShortField(klass, fieldID);
}

uint8_t AndroidJNI::GetStaticByteField(intptr_t klass, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetStaticByteField(klass, fieldID);
}

char16_t AndroidJNI::GetStaticCharField(intptr_t klass, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetStaticCharField(klass, fieldID);
}

float AndroidJNI::GetStaticFloatField(intptr_t klass, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetStaticFloatField(klass, fieldID);
}

double AndroidJNI::GetStaticDoubleField(intptr_t klass, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetStaticDoubleField(klass, fieldID);
}

int64_t AndroidJNI::GetStaticLongField(intptr_t klass, intptr_t fieldID)
{
    return InternalCalls::AndroidJNIGetStaticLongField(klass, fieldID);
}

void AndroidJNI::SetStaticStringField(intptr_t klass, intptr_t fieldID, pravix::String* value)
{
    InternalCalls::AndroidJNISetStaticStringField(klass, fieldID, value);
}

void AndroidJNI::SetStaticObjectField(intptr_t klass, intptr_t fieldID, intptr_t value)
{
    InternalCalls::AndroidJNISetStaticObjectField(klass, fieldID, value);
}

void AndroidJNI::SetStaticIntField(intptr_t klass, intptr_t fieldID, int32_t value)
{
    InternalCalls::AndroidJNISetStaticIntField(klass, fieldID, value);
}

void AndroidJNI::SetStaticBooleanField(intptr_t klass, intptr_t fieldID, bool value)
{
    InternalCalls::AndroidJNISetStaticBooleanField(klass, fieldID, value);
}

void AndroidJNI::SetStaticShortField(intptr_t klass, intptr_t fieldID, int16_t value)
{
    InternalCalls::AndroidJNISetStaticShortField(klass, fieldID, value);
}

void AndroidJNI::SetStaticByteField(intptr_t klass, intptr_t fieldID, uint8_t value)
{
    InternalCalls::AndroidJNISetStaticByteField(klass, fieldID, value);
}

void AndroidJNI::SetStaticCharField(intptr_t klass, intptr_t fieldID, char16_t value)
{
    InternalCalls::AndroidJNISetStaticCharField(klass, fieldID, value);
}

void AndroidJNI::SetStaticFloatField(intptr_t klass, intptr_t fieldID, float value)
{
    InternalCalls::AndroidJNISetStaticFloatField(klass, fieldID, value);
}

void AndroidJNI::SetStaticDoubleField(intptr_t klass, intptr_t fieldID, double value)
{
    InternalCalls::AndroidJNISetStaticDoubleField(klass, fieldID, value);
}

void AndroidJNI::SetStaticLongField(intptr_t klass, intptr_t fieldID, int64_t value)
{
    InternalCalls::AndroidJNISetStaticLongField(klass, fieldID, value);
}

intptr_t AndroidJNI::ToBooleanArray(pravix::Array<bool>* array)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIToBooleanArray(array, &result);
    return result;
}

intptr_t AndroidJNI::ToByteArray(pravix::Array<uint8_t>* array)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIToByteArray(array, &result);
    return result;
}

intptr_t AndroidJNI::ToCharArray(pravix::Array<char16_t>* array)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIToCharArray(array, &result);
    return result;
}

intptr_t AndroidJNI::ToShortArray(pravix::Array<int16_t>* array)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIToShortArray(array, &result);
    return result;
}

intptr_t AndroidJNI::ToIntArray(pravix::Array<int32_t>* array)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIToIntArray(array, &result);
    return result;
}

intptr_t AndroidJNI::ToLongArray(pravix::Array<int64_t>* array)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIToLongArray(array, &result);
    return result;
}

intptr_t AndroidJNI::ToFloatArray(pravix::Array<float>* array)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIToFloatArray(array, &result);
    return result;
}

intptr_t AndroidJNI::ToDoubleArray(pravix::Array<double>* array)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIToDoubleArray(array, &result);
    return result;
}

intptr_t AndroidJNI::ToObjectArray(pravix::Array<intptr_t>* array, intptr_t elementClass)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIToObjectArray(array, elementClass, &result);
    return result;
}

pravix::Array<bool>* AndroidJNI::FromBooleanArray(intptr_t array)
{
    return InternalCalls::AndroidJNIFromBooleanArray(array);
}

pravix::Array<uint8_t>* AndroidJNI::FromByteArray(intptr_t array)
{
    return InternalCalls::AndroidJNIFromByteArray(array);
}

pravix::Array<char16_t>* AndroidJNI::FromCharArray(intptr_t array)
{
    return InternalCalls::AndroidJNIFromCharArray(array);
}

pravix::Array<int16_t>* AndroidJNI::FromShortArray(intptr_t array)
{
    return InternalCalls::AndroidJNIFromShortArray(array);
}

pravix::Array<int32_t>* AndroidJNI::FromIntArray(intptr_t array)
{
    return InternalCalls::AndroidJNIFromIntArray(array);
}

pravix::Array<int64_t>* AndroidJNI::FromLongArray(intptr_t array)
{
    return InternalCalls::AndroidJNIFromLongArray(array);
}

pravix::Array<float>* AndroidJNI::FromFloatArray(intptr_t array)
{
    return InternalCalls::AndroidJNIFromFloatArray(array);
}

pravix::Array<double>* AndroidJNI::FromDoubleArray(intptr_t array)
{
    return InternalCalls::AndroidJNIFromDoubleArray(array);
}

int32_t AndroidJNI::GetArrayLength(intptr_t array)
{
    return InternalCalls::AndroidJNIGetArrayLength(array);
}

intptr_t AndroidJNI::NewObjectArray(int32_t length, intptr_t elementClass, intptr_t initialElement)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNINewObjectArray(length, elementClass, initialElement, &result);
    return result;
}

intptr_t AndroidJNI::GetObjectArrayElement(intptr_t array, int32_t index)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIGetObjectArrayElement(array, index, &result);
    return result;
}

void AndroidJNI::SetObjectArrayElement(intptr_t array, int32_t index, intptr_t value)
{
    InternalCalls::AndroidJNISetObjectArrayElement(array, index, value);
}
} // namespace TessalyEngine
