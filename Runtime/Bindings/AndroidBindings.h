#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/JValue.h"

// The native side of the Java bridge. This platform has no Java virtual machine: every call answers a
// zero reference, zero, false or null, and the calls that only act do nothing, so the managed bridge
// resolves and reaches no Java code.

void AndroidJNIFindClass(pravix::String*, intptr_t* out);
void AndroidJNIFromReflectedMethod(intptr_t, intptr_t* out);
void AndroidJNIFromReflectedField(intptr_t, intptr_t* out);
void AndroidJNIExceptionOccurred(intptr_t* out);
void AndroidJNIExceptionDescribe();
void AndroidJNIExceptionClear();
void AndroidJNINewGlobalRef(intptr_t, intptr_t* out);
void AndroidJNIDeleteGlobalRef(intptr_t);
void AndroidJNIDeleteLocalRef(intptr_t);
void AndroidJNINewObject(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*, intptr_t* out);
void AndroidJNIGetObjectClass(intptr_t, intptr_t* out);
void AndroidJNIGetMethodID(intptr_t, pravix::String*, pravix::String*, intptr_t* out);
void AndroidJNIGetFieldID(intptr_t, pravix::String*, pravix::String*, intptr_t* out);
void AndroidJNIGetStaticMethodID(intptr_t, pravix::String*, pravix::String*, intptr_t* out);
void AndroidJNIGetStaticFieldID(intptr_t, pravix::String*, pravix::String*, intptr_t* out);
void AndroidJNINewStringUTF(pravix::String*, intptr_t* out);
pravix::String* AndroidJNIGetStringUTFChars(intptr_t);
pravix::String* AndroidJNICallStringMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
void AndroidJNICallObjectMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*, intptr_t* out);
int32_t AndroidJNICallIntMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
bool AndroidJNICallBooleanMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
int16_t AndroidJNICallShortMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
uint8_t AndroidJNICallByteMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
char16_t AndroidJNICallCharMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
float AndroidJNICallFloatMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
double AndroidJNICallDoubleMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
int64_t AndroidJNICallLongMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
void AndroidJNICallVoidMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
pravix::String* AndroidJNIGetStringField(intptr_t, intptr_t);
void AndroidJNIGetObjectField(intptr_t, intptr_t, intptr_t* out);
int32_t AndroidJNIGetIntField(intptr_t, intptr_t);
bool AndroidJNIGetBooleanField(intptr_t, intptr_t);
int16_t AndroidJNIGetShortField(intptr_t, intptr_t);
uint8_t AndroidJNIGetByteField(intptr_t, intptr_t);
char16_t AndroidJNIGetCharField(intptr_t, intptr_t);
float AndroidJNIGetFloatField(intptr_t, intptr_t);
double AndroidJNIGetDoubleField(intptr_t, intptr_t);
int64_t AndroidJNIGetLongField(intptr_t, intptr_t);
pravix::String* AndroidJNICallStaticStringMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
void AndroidJNICallStaticObjectMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*, intptr_t* out);
int32_t AndroidJNICallStaticIntMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
bool AndroidJNICallStaticBooleanMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
int16_t AndroidJNICallStaticShortMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
uint8_t AndroidJNICallStaticByteMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
char16_t AndroidJNICallStaticCharMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
float AndroidJNICallStaticFloatMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
double AndroidJNICallStaticDoubleMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
int64_t AndroidJNICallStaticLongMethod(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*);
pravix::String* AndroidJNIGetStaticStringField(intptr_t, intptr_t);
void AndroidJNIGetStaticObjectField(intptr_t, intptr_t, intptr_t* out);
int32_t AndroidJNIGetStaticIntField(intptr_t, intptr_t);
bool AndroidJNIGetStaticBooleanField(intptr_t, intptr_t);
int16_t AndroidJNIGetStaticShortField(intptr_t, intptr_t);
uint8_t AndroidJNIGetStaticByteField(intptr_t, intptr_t);
char16_t AndroidJNIGetStaticCharField(intptr_t, intptr_t);
float AndroidJNIGetStaticFloatField(intptr_t, intptr_t);
double AndroidJNIGetStaticDoubleField(intptr_t, intptr_t);
int64_t AndroidJNIGetStaticLongField(intptr_t, intptr_t);
void AndroidJNISetStaticStringField(intptr_t, intptr_t, pravix::String*);
void AndroidJNISetStaticObjectField(intptr_t, intptr_t, intptr_t);
void AndroidJNISetStaticIntField(intptr_t, intptr_t, int32_t);
void AndroidJNISetStaticBooleanField(intptr_t, intptr_t, bool);
void AndroidJNISetStaticShortField(intptr_t, intptr_t, int16_t);
void AndroidJNISetStaticByteField(intptr_t, intptr_t, uint8_t);
void AndroidJNISetStaticCharField(intptr_t, intptr_t, char16_t);
void AndroidJNISetStaticFloatField(intptr_t, intptr_t, float);
void AndroidJNISetStaticDoubleField(intptr_t, intptr_t, double);
void AndroidJNISetStaticLongField(intptr_t, intptr_t, int64_t);
void AndroidJNIToBooleanArray(pravix::Array<bool>*, intptr_t* out);
void AndroidJNIToByteArray(pravix::Array<uint8_t>*, intptr_t* out);
void AndroidJNIToCharArray(pravix::Array<char16_t>*, intptr_t* out);
void AndroidJNIToShortArray(pravix::Array<int16_t>*, intptr_t* out);
void AndroidJNIToIntArray(pravix::Array<int32_t>*, intptr_t* out);
void AndroidJNIToLongArray(pravix::Array<int64_t>*, intptr_t* out);
void AndroidJNIToFloatArray(pravix::Array<float>*, intptr_t* out);
void AndroidJNIToDoubleArray(pravix::Array<double>*, intptr_t* out);
void AndroidJNIToObjectArray(pravix::Array<intptr_t>*, intptr_t, intptr_t* out);
pravix::Array<bool>* AndroidJNIFromBooleanArray(intptr_t);
pravix::Array<uint8_t>* AndroidJNIFromByteArray(intptr_t);
pravix::Array<char16_t>* AndroidJNIFromCharArray(intptr_t);
pravix::Array<int16_t>* AndroidJNIFromShortArray(intptr_t);
pravix::Array<int32_t>* AndroidJNIFromIntArray(intptr_t);
pravix::Array<int64_t>* AndroidJNIFromLongArray(intptr_t);
pravix::Array<float>* AndroidJNIFromFloatArray(intptr_t);
pravix::Array<double>* AndroidJNIFromDoubleArray(intptr_t);
int32_t AndroidJNIGetArrayLength(intptr_t);
void AndroidJNINewObjectArray(int32_t, intptr_t, intptr_t, intptr_t* out);
void AndroidJNIGetObjectArrayElement(intptr_t, int32_t, intptr_t* out);
void AndroidJNISetObjectArrayElement(intptr_t, int32_t, intptr_t);
void AndroidJNIHelperCreateJavaProxy(pravix::Object*, intptr_t* out);
