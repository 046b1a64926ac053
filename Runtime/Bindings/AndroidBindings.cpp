#include "Runtime/Bindings/AndroidBindings.h"

void AndroidJNIFindClass(pravix::String*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIFromReflectedMethod(intptr_t, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIFromReflectedField(intptr_t, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIExceptionOccurred(intptr_t* out)
{
    *out = 0;
}

void AndroidJNIExceptionDescribe() {}

void AndroidJNIExceptionClear() {}

void AndroidJNINewGlobalRef(intptr_t, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIDeleteGlobalRef(intptr_t) {}

void AndroidJNIDeleteLocalRef(intptr_t) {}

void AndroidJNINewObject(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIGetObjectClass(intptr_t, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIGetMethodID(intptr_t, pravix::String*, pravix::String*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIGetFieldID(intptr_t, pravix::String*, pravix::String*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIGetStaticMethodID(intptr_t, pravix::String*, pravix::String*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIGetStaticFieldID(intptr_t, pravix::String*, pravix::String*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNINewStringUTF(pravix::String*, intptr_t* out)
{
    *out = 0;
}

pravix::String* AndroidJNIGetStringUTFChars(intptr_t)
{
    return nullptr;
}

pravix::String* AndroidJNICallStringMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return nullptr;
}

void AndroidJNICallObjectMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*, intptr_t* out)
{
    *out = 0;
}

int32_t AndroidJNICallIntMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return {};
}

bool AndroidJNICallBooleanMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return false;
}

int16_t AndroidJNICallShortMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return {};
}

uint8_t AndroidJNICallByteMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return {};
}

char16_t AndroidJNICallCharMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return u'\0';
}

float AndroidJNICallFloatMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return {};
}

double AndroidJNICallDoubleMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return {};
}

int64_t AndroidJNICallLongMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return {};
}

void AndroidJNICallVoidMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*) {}

pravix::String* AndroidJNIGetStringField(intptr_t, intptr_t)
{
    return nullptr;
}

void AndroidJNIGetObjectField(intptr_t, intptr_t, intptr_t* out)
{
    *out = 0;
}

int32_t AndroidJNIGetIntField(intptr_t, intptr_t)
{
    return {};
}

bool AndroidJNIGetBooleanField(intptr_t, intptr_t)
{
    return false;
}

int16_t AndroidJNIGetShortField(intptr_t, intptr_t)
{
    return {};
}

uint8_t AndroidJNIGetByteField(intptr_t, intptr_t)
{
    return {};
}

char16_t AndroidJNIGetCharField(intptr_t, intptr_t)
{
    return u'\0';
}

float AndroidJNIGetFloatField(intptr_t, intptr_t)
{
    return {};
}

double AndroidJNIGetDoubleField(intptr_t, intptr_t)
{
    return {};
}

int64_t AndroidJNIGetLongField(intptr_t, intptr_t)
{
    return {};
}

pravix::String* AndroidJNICallStaticStringMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return nullptr;
}

void AndroidJNICallStaticObjectMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*, intptr_t* out)
{
    *out = 0;
}

int32_t AndroidJNICallStaticIntMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return {};
}

bool AndroidJNICallStaticBooleanMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return false;
}

int16_t AndroidJNICallStaticShortMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return {};
}

uint8_t AndroidJNICallStaticByteMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return {};
}

char16_t AndroidJNICallStaticCharMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return u'\0';
}

float AndroidJNICallStaticFloatMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return {};
}

double AndroidJNICallStaticDoubleMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return {};
}

int64_t AndroidJNICallStaticLongMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*)
{
    return {};
}

pravix::String* AndroidJNIGetStaticStringField(intptr_t, intptr_t)
{
    return nullptr;
}

void AndroidJNIGetStaticObjectField(intptr_t, intptr_t, intptr_t* out)
{
    *out = 0;
}

int32_t AndroidJNIGetStaticIntField(intptr_t, intptr_t)
{
    return {};
}

bool AndroidJNIGetStaticBooleanField(intptr_t, intptr_t)
{
    return false;
}

int16_t AndroidJNIGetStaticShortField(intptr_t, intptr_t)
{
    return {};
}

uint8_t AndroidJNIGetStaticByteField(intptr_t, intptr_t)
{
    return {};
}

char16_t AndroidJNIGetStaticCharField(intptr_t, intptr_t)
{
    return u'\0';
}

float AndroidJNIGetStaticFloatField(intptr_t, intptr_t)
{
    return {};
}

double AndroidJNIGetStaticDoubleField(intptr_t, intptr_t)
{
    return {};
}

int64_t AndroidJNIGetStaticLongField(intptr_t, intptr_t)
{
    return {};
}

void AndroidJNISetStaticStringField(intptr_t, intptr_t, pravix::String*) {}

void AndroidJNISetStaticObjectField(intptr_t, intptr_t, intptr_t) {}

void AndroidJNISetStaticIntField(intptr_t, intptr_t, int32_t) {}

void AndroidJNISetStaticBooleanField(intptr_t, intptr_t, bool) {}

void AndroidJNISetStaticShortField(intptr_t, intptr_t, int16_t) {}

void AndroidJNISetStaticByteField(intptr_t, intptr_t, uint8_t) {}

void AndroidJNISetStaticCharField(intptr_t, intptr_t, char16_t) {}

void AndroidJNISetStaticFloatField(intptr_t, intptr_t, float) {}

void AndroidJNISetStaticDoubleField(intptr_t, intptr_t, double) {}

void AndroidJNISetStaticLongField(intptr_t, intptr_t, int64_t) {}

void AndroidJNIToBooleanArray(pravix::Array<bool>*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIToByteArray(pravix::Array<uint8_t>*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIToCharArray(pravix::Array<char16_t>*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIToShortArray(pravix::Array<int16_t>*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIToIntArray(pravix::Array<int32_t>*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIToLongArray(pravix::Array<int64_t>*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIToFloatArray(pravix::Array<float>*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIToDoubleArray(pravix::Array<double>*, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIToObjectArray(pravix::Array<intptr_t>*, intptr_t, intptr_t* out)
{
    *out = 0;
}

pravix::Array<bool>* AndroidJNIFromBooleanArray(intptr_t)
{
    return nullptr;
}

pravix::Array<uint8_t>* AndroidJNIFromByteArray(intptr_t)
{
    return nullptr;
}

pravix::Array<char16_t>* AndroidJNIFromCharArray(intptr_t)
{
    return nullptr;
}

pravix::Array<int16_t>* AndroidJNIFromShortArray(intptr_t)
{
    return nullptr;
}

pravix::Array<int32_t>* AndroidJNIFromIntArray(intptr_t)
{
    return nullptr;
}

pravix::Array<int64_t>* AndroidJNIFromLongArray(intptr_t)
{
    return nullptr;
}

pravix::Array<float>* AndroidJNIFromFloatArray(intptr_t)
{
    return nullptr;
}

pravix::Array<double>* AndroidJNIFromDoubleArray(intptr_t)
{
    return nullptr;
}

int32_t AndroidJNIGetArrayLength(intptr_t)
{
    return {};
}

void AndroidJNINewObjectArray(int32_t, intptr_t, intptr_t, intptr_t* out)
{
    *out = 0;
}

void AndroidJNIGetObjectArrayElement(intptr_t, int32_t, intptr_t* out)
{
    *out = 0;
}

void AndroidJNISetObjectArrayElement(intptr_t, int32_t, intptr_t) {}

void AndroidJNIHelperCreateJavaProxy(pravix::Object*, intptr_t* out)
{
    *out = 0;
}
