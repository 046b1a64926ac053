#include "managed/engine/JavaObjectHandle.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/AndroidJNI.h"
#include "managed/engine/AndroidJNIHelper.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GuardedJni.h"
#include "managed/engine/JavaTypedCalls.h"

ENGINE_CLASS(JavaObjectHandle, pravix::Object)
{
    using TessalyEngine::JavaObjectHandle;
    c.template Implements<pravix::IDisposable>();
}

ENGINE_CLASS(JavaClassHandle, TessalyEngine::JavaObjectHandle) {}

ENGINE_CLASS(AndroidJavaProxy, pravix::Object) {}

ENGINE_CLASS(JavaRunnable, TessalyEngine::JavaRunnableDelegate) {}

ENGINE_CLASS(JavaRunnableProxy, TessalyEngine::AndroidJavaProxy)
{
    c.Method("run", &TessalyEngine::JavaRunnableProxy::Run);
}

namespace TessalyEngine
{
namespace
{
JavaArguments* OneAbsentArgumentWhenNone(JavaArguments* args)
{
    return args != nullptr ? args : JavaArguments::New(1);
}

[[noreturn]] void RaiseZeroReference(const char* text)
{
    pravix::Throw(pravix::NewObject<pravix::Exception>(pravix::Str(text)));
}
} // namespace

JavaObjectHandle::JavaObjectHandle(pravix::String* className, JavaArguments* args)
{
    DebugPrint(pravix::String::Concat(pravix::Str("Creating JavaObjectHandle from "), className));
    pravix::Ref<JavaArguments> arguments = OneAbsentArgumentWhenNone(args);
    pravix::Ref<JavaObjectHandle> javaClass = FindClassByName(className);
    pravix::Ref<pravix::Array<jvalue>> jniArgs;
    try
    {
        rawClass = AndroidJNI::NewGlobalRef(javaClass->rawObject);
        jniArgs = AndroidJNIHelperCore::CreateJNIArgArray(arguments);
        const intptr_t constructor = AndroidJNIHelperCore::GetConstructorID(rawClass, arguments);
        const intptr_t local = GuardedJni::NewObject(rawClass, constructor, jniArgs);
        rawObject = AndroidJNI::NewGlobalRef(local);
        GuardedJni::DeleteLocalRef(local);
    }
    catch (...)
    {
        if (jniArgs != nullptr)
            AndroidJNIHelperCore::DeleteJNIArgArray(arguments, jniArgs);
        javaClass->Dispose();
        throw;
    }
    AndroidJNIHelperCore::DeleteJNIArgArray(arguments, jniArgs);
    javaClass->Dispose();
}

JavaObjectHandle::JavaObjectHandle(intptr_t rawObjectReference)
{
    if (rawObjectReference == 0)
        RaiseZeroReference("JNI: Init'd JavaObjectHandle with null ptr!");
    rawObject = AndroidJNI::NewGlobalRef(rawObjectReference);
    const intptr_t localClass = GuardedJni::GetObjectClass(rawObjectReference);
    rawClass = AndroidJNI::NewGlobalRef(localClass);
    GuardedJni::DeleteLocalRef(localClass);
}

void JavaObjectHandle::Call(pravix::String* methodName, JavaArguments* args)
{
    pravix::Ref<JavaArguments> arguments = OneAbsentArgumentWhenNone(args);
    const intptr_t method = AndroidJNIHelperCore::GetMethodID(rawClass, methodName, arguments, false);
    pravix::Ref<pravix::Array<jvalue>> jniArgs = AndroidJNIHelperCore::CreateJNIArgArray(arguments);
    try
    {
        GuardedJni::CallVoidMethod(rawObject, method, jniArgs);
    }
    catch (...)
    {
        AndroidJNIHelperCore::DeleteJNIArgArray(arguments, jniArgs);
        throw;
    }
    AndroidJNIHelperCore::DeleteJNIArgArray(arguments, jniArgs);
}

void JavaObjectHandle::Dispose()
{
    Dispose(true);
}

void JavaObjectHandle::Finalize()
{
    try
    {
        Dispose(true);
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}

void JavaObjectHandle::Dispose(bool)
{
    if (disposed)
        return;
    disposed = true;
    GuardedJni::DeleteGlobalRef(rawObject);
    GuardedJni::DeleteGlobalRef(rawClass);
}

JavaObjectHandle* JavaObjectHandle::WrapLocalObject(intptr_t localObject)
{
    try
    {
        JavaObjectHandle* handle = pravix::NewObject<JavaObjectHandle>(localObject);
        GuardedJni::DeleteLocalRef(localObject);
        return handle;
    }
    catch (...)
    {
        GuardedJni::DeleteLocalRef(localObject);
        throw;
    }
}

JavaClassHandle* JavaObjectHandle::WrapLocalClass(intptr_t localClass)
{
    try
    {
        JavaClassHandle* handle = pravix::NewObject<JavaClassHandle>(localClass);
        GuardedJni::DeleteLocalRef(localClass);
        return handle;
    }
    catch (...)
    {
        GuardedJni::DeleteLocalRef(localClass);
        throw;
    }
}

void JavaObjectHandle::DebugPrint(pravix::String* text)
{
    if (debugLog)
        Debug::WriteInfo(text);
}

JavaObjectHandle* JavaObjectHandle::FindClassByName(pravix::String* className)
{
    static pravix::Ref<JavaClassHandle> s_ClassClass;
    if (s_ClassClass == nullptr)
    {
        const intptr_t local = GuardedJni::FindClass(pravix::Str("java/lang/Class"));
        s_ClassClass = pravix::NewObject<JavaClassHandle>(local);
    }
    pravix::Ref<JavaArguments> args = JavaArguments::New(1);
    (*args)[0] = className->Replace(pravix::Str("/"), pravix::Str("."));
    return CallStaticTyped<JavaObjectHandle*>(s_ClassClass, pravix::Str("forName"), args);
}

JavaClassHandle::JavaClassHandle(pravix::String* className)
{
    DebugPrint(pravix::String::Concat(pravix::Str("Creating JavaClassHandle from "), className));
    pravix::Ref<JavaObjectHandle> javaClass = FindClassByName(className);
    try
    {
        rawClass = AndroidJNI::NewGlobalRef(javaClass->rawObject);
    }
    catch (...)
    {
        javaClass->Dispose();
        throw;
    }
    javaClass->Dispose();
}

JavaClassHandle::JavaClassHandle(intptr_t rawClassReference)
{
    if (rawClassReference == 0)
        RaiseZeroReference("JNI: Init'd JavaClassHandle with null ptr!");
    rawClass = AndroidJNI::NewGlobalRef(rawClassReference);
}

AndroidJavaProxy::AndroidJavaProxy(pravix::String* interfaceName)
    : javaInterface(pravix::NewObject<JavaClassHandle>(interfaceName))
{
}

AndroidJavaProxy::AndroidJavaProxy(JavaClassHandle* javaInterfaceClass) : javaInterface(javaInterfaceClass) {}

JavaRunnableProxy::JavaRunnableProxy(JavaRunnable* runnable)
    : AndroidJavaProxy(pravix::Str("java/lang/Runnable")), m_Runnable(runnable)
{
}
} // namespace TessalyEngine
