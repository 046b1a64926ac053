#pragma once
#include <cstdint>
#include <string>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/JValue.h"
#include "managed/engine/JavaObjectHandle.h"

namespace TessalyEngine
{
// The bridge's argument conversion, type descriptors and id lookups (the managed _AndroidJNIHelper).
// Ids are looked up through the Java reflection helper first and through plain JNI when that fails.
class AndroidJNIHelperCore : public pravix::Object
{
    PRAVIX_OBJECT(AndroidJNIHelperCore, pravix::Object)
public:
    AndroidJNIHelperCore() = delete;

    static pravix::Array<jvalue>* CreateJNIArgArray(JavaArguments* args);
    // Deletes the local references the conversion made: strings, proxies and arrays.
    static void DeleteJNIArgArray(JavaArguments* args, pravix::Array<jvalue>* jniArgs);
    static intptr_t ConvertToJNIArray(pravix::ArrayBase* array);
    static intptr_t CreateJavaProxy(AndroidJavaProxy* proxy);
    // A Java proxy of the runnable interface that runs it.
    static intptr_t CreateJavaRunnable(JavaRunnable* runnable);

    static intptr_t GetConstructorID(intptr_t javaClass, JavaArguments* args);
    static intptr_t GetConstructorID(intptr_t javaClass, pravix::String* signature);
    static intptr_t GetMethodID(intptr_t javaClass, pravix::String* methodName, JavaArguments* args, bool isStatic);
    static intptr_t GetMethodID(intptr_t javaClass, pravix::String* methodName, pravix::String* signature,
                                bool isStatic);
    static intptr_t GetFieldID(intptr_t javaClass, pravix::String* fieldName, pravix::String* signature, bool isStatic);

    // The JNI type descriptor of a value by its run-time type; null reads as the root object class.
    static std::string GetSignature(pravix::Object* value);
    static std::string GetSignatureOfType(pravix::Class* type);
    // "(" the arguments' descriptors ")V".
    static std::string GetSignature(JavaArguments* args);

    // The typed forms (JavaTypedCalls.h). T is an array type; an absent array reads as null.
    template <class T> static T ConvertFromJavaArray(intptr_t javaArray);
    template <class T> static intptr_t FieldIdOf(intptr_t javaClass, pravix::String* fieldName, bool isStatic);
    template <class T>
    static intptr_t MethodIdOf(intptr_t javaClass, pravix::String* methodName, JavaArguments* args, bool isStatic);
    // "(" the arguments' descriptors ")" T's descriptor.
    template <class T> static pravix::String* SignatureOf(JavaArguments* args);

    [[noreturn]] static void RaiseBridgeError(const std::string& text);
};

// TessalyEngine.AndroidJNIHelper: the public face of the helper.
class AndroidJNIHelper : public pravix::Object
{
    PRAVIX_OBJECT(AndroidJNIHelper, pravix::Object)
public:
    AndroidJNIHelper() = delete;

    static intptr_t GetConstructorID(intptr_t javaClass, JavaArguments* args);
    static intptr_t GetMethodID(intptr_t javaClass, pravix::String* methodName, JavaArguments* args, bool isStatic);
    static intptr_t GetFieldID(intptr_t javaClass, pravix::String* fieldName, pravix::String* signature, bool isStatic);
    static intptr_t CreateJavaProxy(AndroidJavaProxy* proxy);
    static intptr_t CreateJavaRunnable(JavaRunnable* runnable);
    static intptr_t ConvertToJNIArray(pravix::ArrayBase* array);
    static pravix::Array<jvalue>* CreateJNIArgArray(JavaArguments* args);
    static void DeleteJNIArgArray(JavaArguments* args, pravix::Array<jvalue>* jniArgs);
};
} // namespace TessalyEngine
