#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/JValue.h"

namespace TessalyEngine
{
// TessalyEngine.AndroidJNI: one call per Java native interface operation, references and ids as
// pointer-sized handles (zero for none). Nothing here checks for a pending Java exception; GuardedJni does.
class AndroidJNI
{
public:
    AndroidJNI() = delete;

    static intptr_t FindClass(pravix::String* name);
    static intptr_t FromReflectedMethod(intptr_t member);
    static intptr_t FromReflectedField(intptr_t member);
    static intptr_t ExceptionOccurred();
    static void ExceptionDescribe();
    static void ExceptionClear();
    static intptr_t NewGlobalRef(intptr_t reference);
    static void DeleteGlobalRef(intptr_t reference);
    static void DeleteLocalRef(intptr_t reference);
    static intptr_t NewObject(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static intptr_t GetObjectClass(intptr_t object);
    static intptr_t GetMethodID(intptr_t klass, pravix::String* name, pravix::String* signature);
    static intptr_t GetFieldID(intptr_t klass, pravix::String* name, pravix::String* signature);
    static intptr_t GetStaticMethodID(intptr_t klass, pravix::String* name, pravix::String* signature);
    static intptr_t GetStaticFieldID(intptr_t klass, pravix::String* name, pravix::String* signature);
    static intptr_t NewStringUTF(pravix::String* text);
    static pravix::String* GetStringUTFChars(intptr_t text);
    static pravix::String* CallStringMethod(intptr_t object, intptr_t methodID,
                                            pravix::Array<TessalyEngine::jvalue>* args);
    static intptr_t CallObjectMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static int32_t CallIntMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static bool CallBooleanMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static int16_t CallShortMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static uint8_t CallByteMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static char16_t CallCharMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static float CallFloatMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static double CallDoubleMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static int64_t CallLongMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static void CallVoidMethod(intptr_t object, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static pravix::String* GetStringField(intptr_t object, intptr_t fieldID);
    static intptr_t GetObjectField(intptr_t object, intptr_t fieldID);
    static int32_t GetIntField(intptr_t object, intptr_t fieldID);
    static bool GetBooleanField(intptr_t object, intptr_t fieldID);
    static int16_t GetShortField(intptr_t object, intptr_t fieldID);
    static uint8_t GetByteField(intptr_t object, intptr_t fieldID);
    static char16_t GetCharField(intptr_t object, intptr_t fieldID);
    static float GetFloatField(intptr_t object, intptr_t fieldID);
    static double GetDoubleField(intptr_t object, intptr_t fieldID);
    static int64_t GetLongField(intptr_t object, intptr_t fieldID);
    static pravix::String* CallStaticStringMethod(intptr_t klass, intptr_t methodID,
                                                  pravix::Array<TessalyEngine::jvalue>* args);
    static intptr_t CallStaticObjectMethod(intptr_t klass, intptr_t methodID,
                                           pravix::Array<TessalyEngine::jvalue>* args);
    static int32_t CallStaticIntMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static bool CallStaticBooleanMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static int16_t CallStaticShortMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static uint8_t CallStaticByteMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static char16_t CallStaticCharMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static float CallStaticFloatMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static double CallStaticDoubleMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static int64_t CallStaticLongMethod(intptr_t klass, intptr_t methodID, pravix::Array<TessalyEngine::jvalue>* args);
    static pravix::String* GetStaticStringField(intptr_t klass, intptr_t fieldID);
    static intptr_t GetStaticObjectField(intptr_t klass, intptr_t fieldID);
    static int32_t GetStaticIntField(intptr_t klass, intptr_t fieldID);
    static bool GetStaticBooleanField(intptr_t klass, intptr_t fieldID);
    static int16_t GetStaticShortField(intptr_t klass, intptr_t fieldID);
    static uint8_t GetStaticByteField(intptr_t klass, intptr_t fieldID);
    static char16_t GetStaticCharField(intptr_t klass, intptr_t fieldID);
    static float GetStaticFloatField(intptr_t klass, intptr_t fieldID);
    static double GetStaticDoubleField(intptr_t klass, intptr_t fieldID);
    static int64_t GetStaticLongField(intptr_t klass, intptr_t fieldID);
    static void SetStaticStringField(intptr_t klass, intptr_t fieldID, pravix::String* value);
    static void SetStaticObjectField(intptr_t klass, intptr_t fieldID, intptr_t value);
    static void SetStaticIntField(intptr_t klass, intptr_t fieldID, int32_t value);
    static void SetStaticBooleanField(intptr_t klass, intptr_t fieldID, bool value);
    static void SetStaticShortField(intptr_t klass, intptr_t fieldID, int16_t value);
    static void SetStaticByteField(intptr_t klass, intptr_t fieldID, uint8_t value);
    static void SetStaticCharField(intptr_t klass, intptr_t fieldID, char16_t value);
    static void SetStaticFloatField(intptr_t klass, intptr_t fieldID, float value);
    static void SetStaticDoubleField(intptr_t klass, intptr_t fieldID, double value);
    static void SetStaticLongField(intptr_t klass, intptr_t fieldID, int64_t value);
    static intptr_t ToBooleanArray(pravix::Array<bool>* array);
    static intptr_t ToByteArray(pravix::Array<uint8_t>* array);
    static intptr_t ToCharArray(pravix::Array<char16_t>* array);
    static intptr_t ToShortArray(pravix::Array<int16_t>* array);
    static intptr_t ToIntArray(pravix::Array<int32_t>* array);
    static intptr_t ToLongArray(pravix::Array<int64_t>* array);
    static intptr_t ToFloatArray(pravix::Array<float>* array);
    static intptr_t ToDoubleArray(pravix::Array<double>* array);
    static intptr_t ToObjectArray(pravix::Array<intptr_t>* array, intptr_t elementClass);
    static pravix::Array<bool>* FromBooleanArray(intptr_t array);
    static pravix::Array<uint8_t>* FromByteArray(intptr_t array);
    static pravix::Array<char16_t>* FromCharArray(intptr_t array);
    static pravix::Array<int16_t>* FromShortArray(intptr_t array);
    static pravix::Array<int32_t>* FromIntArray(intptr_t array);
    static pravix::Array<int64_t>* FromLongArray(intptr_t array);
    static pravix::Array<float>* FromFloatArray(intptr_t array);
    static pravix::Array<double>* FromDoubleArray(intptr_t array);
    static int32_t GetArrayLength(intptr_t array);
    static intptr_t NewObjectArray(int32_t length, intptr_t elementClass, intptr_t initialElement);
    static intptr_t GetObjectArrayElement(intptr_t array, int32_t index);
    static void SetObjectArrayElement(intptr_t array, int32_t index, intptr_t value);
};
} // namespace TessalyEngine
