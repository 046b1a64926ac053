#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/IDisposable.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/NamedDelegate.h"

namespace TessalyEngine
{
class JavaClassHandle;

// The managed arguments of a Java call; an absent array stands for one absent argument.
using JavaArguments = pravix::Array<pravix::Ref<pravix::Object>>;

// TessalyEngine.JavaObjectHandle: owns global references to a Java object and its class, released once
// by Dispose or the finaliser. The typed calls are in JavaTypedCalls.h.
class JavaObjectHandle : public pravix::Object, public pravix::IDisposable
{
    PRAVIX_OBJECT(JavaObjectHandle, pravix::Object)
public:
    // Finds the class by name and calls the constructor that matches the arguments.
    JavaObjectHandle(pravix::String* className, JavaArguments* args);
    // Refuses a zero reference.
    explicit JavaObjectHandle(intptr_t rawObject);

    void Call(pravix::String* methodName, JavaArguments* args);
    intptr_t GetRawObject() const { return rawObject; }
    intptr_t GetRawClass() const { return rawClass; }

    void Dispose() override;
    void Finalize() override;

    // Wrap a local reference in a new handle and delete the local reference, also on failure.
    static JavaObjectHandle* WrapLocalObject(intptr_t localObject);
    static JavaClassHandle* WrapLocalClass(intptr_t localClass);
    static void DebugPrint(pravix::String* text);
    // The Java class object of the named class ('/' and '.' both separate packages).
    static JavaObjectHandle* FindClassByName(pravix::String* className);

    // The typed calls, field reads and static field writes, for the Java kinds, strings, handles and arrays
    // (JavaTypedCalls.h). The target comes first, so that an absent one raises NullReferenceException.
    template <class T> static T CallTyped(JavaObjectHandle* target, pravix::String* methodName, JavaArguments* args);
    template <class T>
    static T CallStaticTyped(JavaObjectHandle* target, pravix::String* methodName, JavaArguments* args);
    template <class T> static T Get(JavaObjectHandle* target, pravix::String* fieldName);
    template <class T> static T GetStatic(JavaObjectHandle* target, pravix::String* fieldName);
    template <class T>
    static void SetStatic(JavaObjectHandle* target, pravix::String* fieldName, pravix::Object* value);

    template <class T> T CallImpl(pravix::String* methodName, JavaArguments* args);
    template <class T> T CallStaticImpl(pravix::String* methodName, JavaArguments* args);
    template <class T> T GetImpl(pravix::String* fieldName);
    template <class T> T GetStaticImpl(pravix::String* fieldName);
    // A value boxed as another kind, or of another class, raises InvalidCastException.
    template <class T> void SetStaticImpl(pravix::String* fieldName, pravix::Object* value);

    PRAVIX_FIELD(disposed, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(rawObject, pravix::kFieldPrivate, intptr_t) = 0;
    PRAVIX_FIELD(rawClass, pravix::kFieldPrivate, intptr_t) = 0;
    static inline bool debugLog = false;

protected:
    JavaObjectHandle() = default;
    virtual void Dispose(bool disposing);
};

// TessalyEngine.JavaClassHandle: a handle of a Java class alone; its object reference stays zero.
class JavaClassHandle : public JavaObjectHandle
{
    PRAVIX_OBJECT(JavaClassHandle, JavaObjectHandle)
public:
    explicit JavaClassHandle(pravix::String* className);
    // Refuses a zero reference.
    explicit JavaClassHandle(intptr_t rawClassReference);
};

// TessalyEngine.AndroidJavaProxy: managed code that a Java interface's proxy calls.
class AndroidJavaProxy : public pravix::Object
{
    PRAVIX_OBJECT(AndroidJavaProxy, pravix::Object)
public:
    explicit AndroidJavaProxy(pravix::String* interfaceName);
    explicit AndroidJavaProxy(JavaClassHandle* javaInterfaceClass);

    PRAVIX_FIELD(javaInterface, pravix::kFieldPublic, pravix::Ref<JavaClassHandle>);
};

class JavaRunnable;
using JavaRunnableDelegate = NamedDelegate<JavaRunnable, void>;

// TessalyEngine.JavaRunnable: managed code handed to Java as a runnable.
class JavaRunnable : public JavaRunnableDelegate
{
    PRAVIX_OBJECT(JavaRunnable, JavaRunnableDelegate)
public:
    JavaRunnable() = default;
};

// TessalyEngine.JavaRunnableProxy: the proxy of the Java runnable interface that runs a JavaRunnable.
class JavaRunnableProxy : public AndroidJavaProxy
{
    PRAVIX_OBJECT(JavaRunnableProxy, AndroidJavaProxy)
public:
    explicit JavaRunnableProxy(JavaRunnable* runnable);

    void Run() { m_Runnable->Invoke(); }

    PRAVIX_FIELD_AS(m_Runnable, "mRunnable", pravix::kFieldPrivate, pravix::Ref<JavaRunnable>);
};
} // namespace TessalyEngine
