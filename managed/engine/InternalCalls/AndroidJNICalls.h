#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/InternalCall.h"
#include "managed/engine/JValue.h"

// TessalyEngine.AndroidJNI and the proxy call of TessalyEngine.AndroidJNIHelper: one call per Java native
// interface operation. A call that gives a reference writes it through its last parameter.
#define TESSALY_ANDROID_JNI_INTERNAL_CALLS(X)                                                                          \
    X(AndroidJNIFindClass, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_FindClass", "(System.String,System.IntPtr&)",    \
      void(pravix::String*, intptr_t*))                                                                                \
    X(AndroidJNIFromReflectedMethod, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_FromReflectedMethod",                  \
      "(System.IntPtr,System.IntPtr&)", void(intptr_t, intptr_t*))                                                     \
    X(AndroidJNIFromReflectedField, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_FromReflectedField",                    \
      "(System.IntPtr,System.IntPtr&)", void(intptr_t, intptr_t*))                                                     \
    X(AndroidJNIExceptionOccurred, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_ExceptionOccurred", "(System.IntPtr&)",  \
      void(intptr_t*))                                                                                                 \
    X(AndroidJNIExceptionDescribe, "TessalyEngine.AndroidJNI", "ExceptionDescribe", "()", void())                      \
    X(AndroidJNIExceptionClear, "TessalyEngine.AndroidJNI", "ExceptionClear", "()", void())                            \
    X(AndroidJNINewGlobalRef, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_NewGlobalRef",                                \
      "(System.IntPtr,System.IntPtr&)", void(intptr_t, intptr_t*))                                                     \
    X(AndroidJNIDeleteGlobalRef, "TessalyEngine.AndroidJNI", "DeleteGlobalRef", "(System.IntPtr)", void(intptr_t))     \
    X(AndroidJNIDeleteLocalRef, "TessalyEngine.AndroidJNI", "DeleteLocalRef", "(System.IntPtr)", void(intptr_t))       \
    X(AndroidJNINewObject, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_NewObject",                                      \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[],System.IntPtr&)",                                           \
      void(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*, intptr_t*))                                      \
    X(AndroidJNIGetObjectClass, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_GetObjectClass",                            \
      "(System.IntPtr,System.IntPtr&)", void(intptr_t, intptr_t*))                                                     \
    X(AndroidJNIGetMethodID, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_GetMethodID",                                  \
      "(System.IntPtr,System.String,System.String,System.IntPtr&)",                                                    \
      void(intptr_t, pravix::String*, pravix::String*, intptr_t*))                                                     \
    X(AndroidJNIGetFieldID, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_GetFieldID",                                    \
      "(System.IntPtr,System.String,System.String,System.IntPtr&)",                                                    \
      void(intptr_t, pravix::String*, pravix::String*, intptr_t*))                                                     \
    X(AndroidJNIGetStaticMethodID, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_GetStaticMethodID",                      \
      "(System.IntPtr,System.String,System.String,System.IntPtr&)",                                                    \
      void(intptr_t, pravix::String*, pravix::String*, intptr_t*))                                                     \
    X(AndroidJNIGetStaticFieldID, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_GetStaticFieldID",                        \
      "(System.IntPtr,System.String,System.String,System.IntPtr&)",                                                    \
      void(intptr_t, pravix::String*, pravix::String*, intptr_t*))                                                     \
    X(AndroidJNINewStringUTF, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_NewStringUTF",                                \
      "(System.String,System.IntPtr&)", void(pravix::String*, intptr_t*))                                              \
    X(AndroidJNIGetStringUTFChars, "TessalyEngine.AndroidJNI", "GetStringUTFChars", "(System.IntPtr)",                 \
      pravix::String*(intptr_t))                                                                                       \
    X(AndroidJNICallStringMethod, "TessalyEngine.AndroidJNI", "CallStringMethod",                                      \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      pravix::String*(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                      \
    X(AndroidJNICallObjectMethod, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_CallObjectMethod",                        \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[],System.IntPtr&)",                                           \
      void(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*, intptr_t*))                                      \
    X(AndroidJNICallIntMethod, "TessalyEngine.AndroidJNI", "CallIntMethod",                                            \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      int32_t(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                              \
    X(AndroidJNICallBooleanMethod, "TessalyEngine.AndroidJNI", "CallBooleanMethod",                                    \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      bool(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                                 \
    X(AndroidJNICallShortMethod, "TessalyEngine.AndroidJNI", "CallShortMethod",                                        \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      int16_t(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                              \
    X(AndroidJNICallByteMethod, "TessalyEngine.AndroidJNI", "CallByteMethod",                                          \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      uint8_t(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                              \
    X(AndroidJNICallCharMethod, "TessalyEngine.AndroidJNI", "CallCharMethod",                                          \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      char16_t(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                             \
    X(AndroidJNICallFloatMethod, "TessalyEngine.AndroidJNI", "CallFloatMethod",                                        \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      float(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                                \
    X(AndroidJNICallDoubleMethod, "TessalyEngine.AndroidJNI", "CallDoubleMethod",                                      \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      double(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                               \
    X(AndroidJNICallLongMethod, "TessalyEngine.AndroidJNI", "CallLongMethod",                                          \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      int64_t(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                              \
    X(AndroidJNICallVoidMethod, "TessalyEngine.AndroidJNI", "CallVoidMethod",                                          \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      void(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                                 \
    X(AndroidJNIGetStringField, "TessalyEngine.AndroidJNI", "GetStringField", "(System.IntPtr,System.IntPtr)",         \
      pravix::String*(intptr_t, intptr_t))                                                                             \
    X(AndroidJNIGetObjectField, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_GetObjectField",                            \
      "(System.IntPtr,System.IntPtr,System.IntPtr&)", void(intptr_t, intptr_t, intptr_t*))                             \
    X(AndroidJNIGetIntField, "TessalyEngine.AndroidJNI", "GetIntField", "(System.IntPtr,System.IntPtr)",               \
      int32_t(intptr_t, intptr_t))                                                                                     \
    X(AndroidJNIGetBooleanField, "TessalyEngine.AndroidJNI", "GetBooleanField", "(System.IntPtr,System.IntPtr)",       \
      bool(intptr_t, intptr_t))                                                                                        \
    X(AndroidJNIGetShortField, "TessalyEngine.AndroidJNI", "GetShortField", "(System.IntPtr,System.IntPtr)",           \
      int16_t(intptr_t, intptr_t))                                                                                     \
    X(AndroidJNIGetByteField, "TessalyEngine.AndroidJNI", "GetByteField", "(System.IntPtr,System.IntPtr)",             \
      uint8_t(intptr_t, intptr_t))                                                                                     \
    X(AndroidJNIGetCharField, "TessalyEngine.AndroidJNI", "GetCharField", "(System.IntPtr,System.IntPtr)",             \
      char16_t(intptr_t, intptr_t))                                                                                    \
    X(AndroidJNIGetFloatField, "TessalyEngine.AndroidJNI", "GetFloatField", "(System.IntPtr,System.IntPtr)",           \
      float(intptr_t, intptr_t))                                                                                       \
    X(AndroidJNIGetDoubleField, "TessalyEngine.AndroidJNI", "GetDoubleField", "(System.IntPtr,System.IntPtr)",         \
      double(intptr_t, intptr_t))                                                                                      \
    X(AndroidJNIGetLongField, "TessalyEngine.AndroidJNI", "GetLongField", "(System.IntPtr,System.IntPtr)",             \
      int64_t(intptr_t, intptr_t))                                                                                     \
    X(AndroidJNICallStaticStringMethod, "TessalyEngine.AndroidJNI", "CallStaticStringMethod",                          \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      pravix::String*(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                      \
    X(AndroidJNICallStaticObjectMethod, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_CallStaticObjectMethod",            \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[],System.IntPtr&)",                                           \
      void(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*, intptr_t*))                                      \
    X(AndroidJNICallStaticIntMethod, "TessalyEngine.AndroidJNI", "CallStaticIntMethod",                                \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      int32_t(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                              \
    X(AndroidJNICallStaticBooleanMethod, "TessalyEngine.AndroidJNI", "CallStaticBooleanMethod",                        \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      bool(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                                 \
    X(AndroidJNICallStaticShortMethod, "TessalyEngine.AndroidJNI", "CallStaticShortMethod",                            \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      int16_t(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                              \
    X(AndroidJNICallStaticByteMethod, "TessalyEngine.AndroidJNI", "CallStaticByteMethod",                              \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      uint8_t(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                              \
    X(AndroidJNICallStaticCharMethod, "TessalyEngine.AndroidJNI", "CallStaticCharMethod",                              \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      char16_t(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                             \
    X(AndroidJNICallStaticFloatMethod, "TessalyEngine.AndroidJNI", "CallStaticFloatMethod",                            \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      float(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                                \
    X(AndroidJNICallStaticDoubleMethod, "TessalyEngine.AndroidJNI", "CallStaticDoubleMethod",                          \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      double(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                               \
    X(AndroidJNICallStaticLongMethod, "TessalyEngine.AndroidJNI", "CallStaticLongMethod",                              \
      "(System.IntPtr,System.IntPtr,TessalyEngine.jvalue[])",                                                          \
      int64_t(intptr_t, intptr_t, pravix::Array<TessalyEngine::jvalue>*))                                              \
    X(AndroidJNIGetStaticStringField, "TessalyEngine.AndroidJNI", "GetStaticStringField",                              \
      "(System.IntPtr,System.IntPtr)", pravix::String*(intptr_t, intptr_t))                                            \
    X(AndroidJNIGetStaticObjectField, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_GetStaticObjectField",                \
      "(System.IntPtr,System.IntPtr,System.IntPtr&)", void(intptr_t, intptr_t, intptr_t*))                             \
    X(AndroidJNIGetStaticIntField, "TessalyEngine.AndroidJNI", "GetStaticIntField", "(System.IntPtr,System.IntPtr)",   \
      int32_t(intptr_t, intptr_t))                                                                                     \
    X(AndroidJNIGetStaticBooleanField, "TessalyEngine.AndroidJNI", "GetStaticBooleanField",                            \
      "(System.IntPtr,System.IntPtr)", bool(intptr_t, intptr_t))                                                       \
    X(AndroidJNIGetStaticShortField, "TessalyEngine.AndroidJNI", "GetStaticShortField",                                \
      "(System.IntPtr,System.IntPtr)", int16_t(intptr_t, intptr_t))                                                    \
    X(AndroidJNIGetStaticByteField, "TessalyEngine.AndroidJNI", "GetStaticByteField", "(System.IntPtr,System.IntPtr)", \
      uint8_t(intptr_t, intptr_t))                                                                                     \
    X(AndroidJNIGetStaticCharField, "TessalyEngine.AndroidJNI", "GetStaticCharField", "(System.IntPtr,System.IntPtr)", \
      char16_t(intptr_t, intptr_t))                                                                                    \
    X(AndroidJNIGetStaticFloatField, "TessalyEngine.AndroidJNI", "GetStaticFloatField",                                \
      "(System.IntPtr,System.IntPtr)", float(intptr_t, intptr_t))                                                      \
    X(AndroidJNIGetStaticDoubleField, "TessalyEngine.AndroidJNI", "GetStaticDoubleField",                              \
      "(System.IntPtr,System.IntPtr)", double(intptr_t, intptr_t))                                                     \
    X(AndroidJNIGetStaticLongField, "TessalyEngine.AndroidJNI", "GetStaticLongField", "(System.IntPtr,System.IntPtr)", \
      int64_t(intptr_t, intptr_t))                                                                                     \
    X(AndroidJNISetStaticStringField, "TessalyEngine.AndroidJNI", "SetStaticStringField",                              \
      "(System.IntPtr,System.IntPtr,System.String)", void(intptr_t, intptr_t, pravix::String*))                        \
    X(AndroidJNISetStaticObjectField, "TessalyEngine.AndroidJNI", "SetStaticObjectField",                              \
      "(System.IntPtr,System.IntPtr,System.IntPtr)", void(intptr_t, intptr_t, intptr_t))                               \
    X(AndroidJNISetStaticIntField, "TessalyEngine.AndroidJNI", "SetStaticIntField",                                    \
      "(System.IntPtr,System.IntPtr,System.Int32)", void(intptr_t, intptr_t, int32_t))                                 \
    X(AndroidJNISetStaticBooleanField, "TessalyEngine.AndroidJNI", "SetStaticBooleanField",                            \
      "(System.IntPtr,System.IntPtr,System.Boolean)", void(intptr_t, intptr_t, bool))                                  \
    X(AndroidJNISetStaticShortField, "TessalyEngine.AndroidJNI", "SetStaticShortField",                                \
      "(System.IntPtr,System.IntPtr,System.Int16)", void(intptr_t, intptr_t, int16_t))                                 \
    X(AndroidJNISetStaticByteField, "TessalyEngine.AndroidJNI", "SetStaticByteField",                                  \
      "(System.IntPtr,System.IntPtr,System.Byte)", void(intptr_t, intptr_t, uint8_t))                                  \
    X(AndroidJNISetStaticCharField, "TessalyEngine.AndroidJNI", "SetStaticCharField",                                  \
      "(System.IntPtr,System.IntPtr,System.Char)", void(intptr_t, intptr_t, char16_t))                                 \
    X(AndroidJNISetStaticFloatField, "TessalyEngine.AndroidJNI", "SetStaticFloatField",                                \
      "(System.IntPtr,System.IntPtr,System.Single)", void(intptr_t, intptr_t, float))                                  \
    X(AndroidJNISetStaticDoubleField, "TessalyEngine.AndroidJNI", "SetStaticDoubleField",                              \
      "(System.IntPtr,System.IntPtr,System.Double)", void(intptr_t, intptr_t, double))                                 \
    X(AndroidJNISetStaticLongField, "TessalyEngine.AndroidJNI", "SetStaticLongField",                                  \
      "(System.IntPtr,System.IntPtr,System.Int64)", void(intptr_t, intptr_t, int64_t))                                 \
    X(AndroidJNIToBooleanArray, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_ToBooleanArray",                            \
      "(System.Boolean[],System.IntPtr&)", void(pravix::Array<bool>*, intptr_t*))                                      \
    X(AndroidJNIToByteArray, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_ToByteArray",                                  \
      "(System.Byte[],System.IntPtr&)", void(pravix::Array<uint8_t>*, intptr_t*))                                      \
    X(AndroidJNIToCharArray, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_ToCharArray",                                  \
      "(System.Char[],System.IntPtr&)", void(pravix::Array<char16_t>*, intptr_t*))                                     \
    X(AndroidJNIToShortArray, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_ToShortArray",                                \
      "(System.Int16[],System.IntPtr&)", void(pravix::Array<int16_t>*, intptr_t*))                                     \
    X(AndroidJNIToIntArray, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_ToIntArray", "(System.Int32[],System.IntPtr&)", \
      void(pravix::Array<int32_t>*, intptr_t*))                                                                        \
    X(AndroidJNIToLongArray, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_ToLongArray",                                  \
      "(System.Int64[],System.IntPtr&)", void(pravix::Array<int64_t>*, intptr_t*))                                     \
    X(AndroidJNIToFloatArray, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_ToFloatArray",                                \
      "(System.Single[],System.IntPtr&)", void(pravix::Array<float>*, intptr_t*))                                      \
    X(AndroidJNIToDoubleArray, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_ToDoubleArray",                              \
      "(System.Double[],System.IntPtr&)", void(pravix::Array<double>*, intptr_t*))                                     \
    X(AndroidJNIToObjectArray, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_ToObjectArray",                              \
      "(System.IntPtr[],System.IntPtr,System.IntPtr&)", void(pravix::Array<intptr_t>*, intptr_t, intptr_t*))           \
    X(AndroidJNIFromBooleanArray, "TessalyEngine.AndroidJNI", "FromBooleanArray", "(System.IntPtr)",                   \
      pravix::Array<bool>*(intptr_t))                                                                                  \
    X(AndroidJNIFromByteArray, "TessalyEngine.AndroidJNI", "FromByteArray", "(System.IntPtr)",                         \
      pravix::Array<uint8_t>*(intptr_t))                                                                               \
    X(AndroidJNIFromCharArray, "TessalyEngine.AndroidJNI", "FromCharArray", "(System.IntPtr)",                         \
      pravix::Array<char16_t>*(intptr_t))                                                                              \
    X(AndroidJNIFromShortArray, "TessalyEngine.AndroidJNI", "FromShortArray", "(System.IntPtr)",                       \
      pravix::Array<int16_t>*(intptr_t))                                                                               \
    X(AndroidJNIFromIntArray, "TessalyEngine.AndroidJNI", "FromIntArray", "(System.IntPtr)",                           \
      pravix::Array<int32_t>*(intptr_t))                                                                               \
    X(AndroidJNIFromLongArray, "TessalyEngine.AndroidJNI", "FromLongArray", "(System.IntPtr)",                         \
      pravix::Array<int64_t>*(intptr_t))                                                                               \
    X(AndroidJNIFromFloatArray, "TessalyEngine.AndroidJNI", "FromFloatArray", "(System.IntPtr)",                       \
      pravix::Array<float>*(intptr_t))                                                                                 \
    X(AndroidJNIFromDoubleArray, "TessalyEngine.AndroidJNI", "FromDoubleArray", "(System.IntPtr)",                     \
      pravix::Array<double>*(intptr_t))                                                                                \
    X(AndroidJNIGetArrayLength, "TessalyEngine.AndroidJNI", "GetArrayLength", "(System.IntPtr)", int32_t(intptr_t))    \
    X(AndroidJNINewObjectArray, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_NewObjectArray",                            \
      "(System.Int32,System.IntPtr,System.IntPtr,System.IntPtr&)", void(int32_t, intptr_t, intptr_t, intptr_t*))       \
    X(AndroidJNIGetObjectArrayElement, "TessalyEngine.AndroidJNI", "INTERNAL_CALL_GetObjectArrayElement",              \
      "(System.IntPtr,System.Int32,System.IntPtr&)", void(intptr_t, int32_t, intptr_t*))                               \
    X(AndroidJNISetObjectArrayElement, "TessalyEngine.AndroidJNI", "SetObjectArrayElement",                            \
      "(System.IntPtr,System.Int32,System.IntPtr)", void(intptr_t, int32_t, intptr_t))                                 \
    X(AndroidJNIHelperCreateJavaProxy, "TessalyEngine.AndroidJNIHelper", "INTERNAL_CALL_CreateJavaProxy",              \
      "(TessalyEngine.AndroidJavaProxy,System.IntPtr&)", void(pravix::Object*, intptr_t*))

namespace TessalyEngine::InternalCalls
{
TESSALY_ANDROID_JNI_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
