#include "managed/engine/AndroidJNIHelper.h"
#include "managed/engine/EngineClass.h"

#include <cstring>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/AndroidJNI.h"
#include "managed/engine/GuardedJni.h"
#include "managed/engine/InternalCalls/AndroidJNICalls.h"

// Both are static classes: registered so that the engine's type table finds them by name.
ENGINE_CLASS_NAMED(TessalyEngine::AndroidJNIHelperCore, pravix::Object, "TessalyEngine", "_AndroidJNIHelper")
{
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
}
ENGINE_CLASS(AndroidJNIHelper, pravix::Object)
{
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
}

namespace TessalyEngine
{
namespace
{
constexpr const char* kObjectDescriptor = "Ljava/lang/Object;";
constexpr const char* kStringDescriptor = "Ljava/lang/String;";
constexpr const char* kClassDescriptor = "Ljava/lang/Class;";
constexpr const char* kRunnableDescriptor = "Ljava/lang/Runnable;";

// The Java kinds a managed primitive maps to; the other primitives (signed byte, the unsigned kinds)
// have none.
struct PrimitiveKind
{
    pravix::Class* type;
    const char* descriptor;
};

const PrimitiveKind* FindPrimitive(pravix::Class* type)
{
    static const PrimitiveKind kinds[] = {{pravix::ClassOf<int32_t>(), "I"}, {pravix::ClassOf<bool>(), "Z"},
                                          {pravix::ClassOf<uint8_t>(), "B"}, {pravix::ClassOf<int16_t>(), "S"},
                                          {pravix::ClassOf<int64_t>(), "J"}, {pravix::ClassOf<float>(), "F"},
                                          {pravix::ClassOf<double>(), "D"},  {pravix::ClassOf<char16_t>(), "C"}};
    for (const PrimitiveKind& kind : kinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

bool IsOtherPrimitive(pravix::Class* type)
{
    return type == pravix::ClassOf<int8_t>() || type == pravix::ClassOf<uint16_t>() ||
           type == pravix::ClassOf<uint32_t>() || type == pravix::ClassOf<uint64_t>();
}

// The Java class-object name of a class reference: its getName, unchanged.
std::string JavaClassName(intptr_t javaClass)
{
    const intptr_t classClass = GuardedJni::GetObjectClass(javaClass);
    const intptr_t getName =
        GuardedJni::GetMethodID(classClass, pravix::Str("getName"), pravix::Str("()Ljava/lang/String;"));
    GuardedJni::DeleteLocalRef(classClass);
    pravix::Ref<pravix::String> name = GuardedJni::CallStringMethod(javaClass, getName, pravix::Array<jvalue>::New(0));
    return name != nullptr ? name->ToUTF8() : std::string();
}

// The Java reflection helper's static lookups, found once.
class JavaReflection
{
public:
    static intptr_t GetConstructorMember(intptr_t javaClass, pravix::String* signature)
    {
        return Lookup(Instance().constructorLookup, javaClass, signature, nullptr, nullptr);
    }
    static intptr_t GetMethodMember(intptr_t javaClass, pravix::String* name, pravix::String* signature, bool isStatic)
    {
        return Lookup(Instance().methodLookup, javaClass, name, signature, &isStatic);
    }
    static intptr_t GetFieldMember(intptr_t javaClass, pravix::String* name, pravix::String* signature, bool isStatic)
    {
        return Lookup(Instance().fieldLookup, javaClass, name, signature, &isStatic);
    }

private:
    intptr_t helperClass = 0;
    intptr_t constructorLookup = 0;
    intptr_t methodLookup = 0;
    intptr_t fieldLookup = 0;
    intptr_t proxyFactory = 0;

    static const JavaReflection& Instance()
    {
        static const JavaReflection reflection = []
        {
            JavaReflection r;
            const intptr_t local = GuardedJni::FindClass(pravix::Str("com/tessaly/engine/ReflectionHelper"));
            r.helperClass = AndroidJNI::NewGlobalRef(local);
            GuardedJni::DeleteLocalRef(local);
            auto find = [&](const char* name, const char* signature)
            { return GuardedJni::GetStaticMethodID(r.helperClass, pravix::Str(name), pravix::Str(signature)); };
            r.constructorLookup =
                find("getConstructorID", "(Ljava/lang/Class;Ljava/lang/String;)Ljava/lang/reflect/Constructor;");
            r.methodLookup = find("getMethodID",
                                  "(Ljava/lang/Class;Ljava/lang/String;Ljava/lang/String;Z)Ljava/lang/reflect/Method;");
            r.fieldLookup =
                find("getFieldID", "(Ljava/lang/Class;Ljava/lang/String;Ljava/lang/String;Z)Ljava/lang/reflect/Field;");
            r.proxyFactory = find("newProxyInstance", "(ILjava/lang/Class;)Ljava/lang/Object;");
            return r;
        }();
        return reflection;
    }

    // Calls a lookup with the class, one or two texts and, for methods and fields, the static flag.
    static intptr_t Lookup(intptr_t method, intptr_t javaClass, pravix::String* first, pravix::String* second,
                           const bool* isStatic)
    {
        pravix::Ref<pravix::Array<jvalue>> args = pravix::Array<jvalue>::New(isStatic != nullptr ? 4 : 2);
        (*args)[0].l = javaClass;
        (*args)[1].l = GuardedJni::NewStringUTF(first);
        if (isStatic != nullptr)
        {
            (*args)[2].l = GuardedJni::NewStringUTF(second);
            (*args)[3].z = *isStatic;
        }
        intptr_t member = 0;
        try
        {
            member = GuardedJni::CallStaticObjectMethod(Instance().helperClass, method, args);
        }
        catch (...)
        {
            GuardedJni::DeleteLocalRef((*args)[1].l);
            if (isStatic != nullptr)
                GuardedJni::DeleteLocalRef((*args)[2].l);
            throw;
        }
        GuardedJni::DeleteLocalRef((*args)[1].l);
        if (isStatic != nullptr)
            GuardedJni::DeleteLocalRef((*args)[2].l);
        return member;
    }
};

// Deletes a reflected member however the lookup ends.
struct LocalMember
{
    intptr_t reference = 0;
    ~LocalMember() { GuardedJni::DeleteLocalRef(reference); }
};
} // namespace

void AndroidJNIHelperCore::RaiseBridgeError(const std::string& text)
{
    pravix::Throw(pravix::NewObject<pravix::Exception>(pravix::Str(text.c_str())));
}

pravix::Array<jvalue>* AndroidJNIHelperCore::CreateJNIArgArray(JavaArguments* args)
{
    pravix::Ref<pravix::Array<jvalue>> slots = pravix::Array<jvalue>::New(args->Length());
    for (int32_t index = 0; index < args->Length(); ++index)
    {
        pravix::Object* argument = (*args)[index];
        jvalue& slot = (*slots)[index];
        if (argument == nullptr)
            continue;
        pravix::Class* type = argument->GetClass();
        if (FindPrimitive(type) != nullptr)
            std::memcpy(&slot, pravix::UnboxAddress(argument), type->elementSize);
        else if (IsOtherPrimitive(type))
        {
            // No Java kind: the slot stays zero.
        }
        else if (type == pravix::ClassOf<pravix::String>())
            slot.l = GuardedJni::NewStringUTF(static_cast<pravix::String*>(argument));
        else if (type->IsSubclassOf(pravix::ClassOf<JavaClassHandle>()))
            slot.l = static_cast<JavaClassHandle*>(argument)->rawClass;
        else if (type->IsSubclassOf(pravix::ClassOf<JavaObjectHandle>()))
            slot.l = static_cast<JavaObjectHandle*>(argument)->rawObject;
        else if (type->rank > 0)
            slot.l = ConvertToJNIArray(static_cast<pravix::ArrayBase*>(argument));
        else if (type->IsSubclassOf(pravix::ClassOf<AndroidJavaProxy>()))
            slot.l = CreateJavaProxy(static_cast<AndroidJavaProxy*>(argument));
        else if (type == pravix::ClassOf<JavaRunnable>())
            slot.l = CreateJavaRunnable(static_cast<JavaRunnable*>(argument));
        else
            AndroidJNIHelperCore::RaiseBridgeError(std::string("JNI: Unknown argument type '") + type->fullName + "'");
    }
    return slots;
}

void AndroidJNIHelperCore::DeleteJNIArgArray(JavaArguments* args, pravix::Array<jvalue>* jniArgs)
{
    for (int32_t index = 0; index < args->Length(); ++index)
    {
        pravix::Object* argument = (*args)[index];
        if (argument == nullptr)
            continue;
        pravix::Class* type = argument->GetClass();
        if (type == pravix::ClassOf<pravix::String>() || type->rank > 0 || type == pravix::ClassOf<JavaRunnable>() ||
            type->IsSubclassOf(pravix::ClassOf<AndroidJavaProxy>()))
            GuardedJni::DeleteLocalRef((*jniArgs)[index].l);
    }
}

intptr_t AndroidJNIHelperCore::ConvertToJNIArray(pravix::ArrayBase* array)
{
    pravix::Class* element = array->GetClass()->elementClass;
    if (const PrimitiveKind* kind = FindPrimitive(element))
    {
        switch (kind->descriptor[0])
        {
        case 'I':
            return GuardedJni::ToIntArray(static_cast<pravix::Array<int32_t>*>(array));
        case 'Z':
            return GuardedJni::ToBooleanArray(static_cast<pravix::Array<bool>*>(array));
        case 'B':
            return GuardedJni::ToByteArray(static_cast<pravix::Array<uint8_t>*>(array));
        case 'S':
            return GuardedJni::ToShortArray(static_cast<pravix::Array<int16_t>*>(array));
        case 'J':
            return GuardedJni::ToLongArray(static_cast<pravix::Array<int64_t>*>(array));
        case 'F':
            return GuardedJni::ToFloatArray(static_cast<pravix::Array<float>*>(array));
        case 'D':
            return GuardedJni::ToDoubleArray(static_cast<pravix::Array<double>*>(array));
        default:
            return GuardedJni::ToCharArray(static_cast<pravix::Array<char16_t>*>(array));
        }
    }
    if (IsOtherPrimitive(element))
        return 0;
    if (element == pravix::ClassOf<pravix::String>())
    {
        auto* texts = static_cast<pravix::Array<pravix::Ref<pravix::String>>*>(array);
        const intptr_t stringClass = GuardedJni::FindClass(pravix::Str("java/lang/String"));
        const intptr_t result = AndroidJNI::NewObjectArray(texts->Length(), stringClass, 0);
        for (int32_t index = 0; index < texts->Length(); ++index)
        {
            const intptr_t text = GuardedJni::NewStringUTF((*texts)[index]);
            AndroidJNI::SetObjectArrayElement(result, index, text);
            GuardedJni::DeleteLocalRef(text);
        }
        GuardedJni::DeleteLocalRef(stringClass);
        return result;
    }
    if (element->IsSubclassOf(pravix::ClassOf<JavaObjectHandle>()))
    {
        auto* handles = static_cast<pravix::Array<pravix::Ref<JavaObjectHandle>>*>(array);
        pravix::Ref<pravix::Array<intptr_t>> references = pravix::Array<intptr_t>::New(handles->Length());
        intptr_t commonClass = 0;
        bool mixed = false;
        for (int32_t index = 0; index < handles->Length(); ++index)
        {
            JavaObjectHandle* handle = (*handles)[index];
            (*references)[index] = handle != nullptr ? handle->rawObject : 0;
            const intptr_t handleClass = handle != nullptr ? handle->rawClass : 0;
            if (index == 0)
                commonClass = handleClass;
            else if (handleClass != commonClass)
                mixed = true;
        }
        const intptr_t rootClass = mixed ? GuardedJni::FindClass(pravix::Str("java/lang/Object")) : 0;
        const intptr_t result = GuardedJni::ToObjectArray(references, mixed ? rootClass : commonClass);
        GuardedJni::DeleteLocalRef(rootClass);
        return result;
    }
    RaiseBridgeError(std::string("JNI: Unknown array type '") + element->fullName + "'");
}

intptr_t AndroidJNIHelperCore::CreateJavaProxy(AndroidJavaProxy* proxy)
{
    intptr_t result = 0;
    InternalCalls::AndroidJNIHelperCreateJavaProxy(proxy, &result);
    return result;
}

intptr_t AndroidJNIHelperCore::CreateJavaRunnable(JavaRunnable* runnable)
{
    pravix::Ref<JavaRunnableProxy> proxy = pravix::NewObject<JavaRunnableProxy>(runnable);
    return CreateJavaProxy(proxy);
}

intptr_t AndroidJNIHelperCore::GetConstructorID(intptr_t javaClass, JavaArguments* args)
{
    return GetConstructorID(javaClass, pravix::Str(GetSignature(args).c_str()));
}

intptr_t AndroidJNIHelperCore::GetConstructorID(intptr_t javaClass, pravix::String* signature)
{
    LocalMember member;
    try
    {
        member.reference = JavaReflection::GetConstructorMember(javaClass, signature);
        return GuardedJni::FromReflectedMethod(member.reference);
    }
    catch (pravix::Exception*)
    {
        const intptr_t id = GuardedJni::GetMethodID(javaClass, pravix::Str("<init>"), signature);
        if (id == 0)
            throw;
        return id;
    }
}

intptr_t AndroidJNIHelperCore::GetMethodID(intptr_t javaClass, pravix::String* methodName, JavaArguments* args,
                                           bool isStatic)
{
    return GetMethodID(javaClass, methodName, pravix::Str(GetSignature(args).c_str()), isStatic);
}

intptr_t AndroidJNIHelperCore::GetMethodID(intptr_t javaClass, pravix::String* methodName, pravix::String* signature,
                                           bool isStatic)
{
    LocalMember member;
    try
    {
        member.reference = JavaReflection::GetMethodMember(javaClass, methodName, signature, isStatic);
        return GuardedJni::FromReflectedMethod(member.reference);
    }
    catch (pravix::Exception*)
    {
        // An error of the plain lookup counts as not found: the first error is the one that explains.
        intptr_t id = 0;
        try
        {
            id = isStatic ? GuardedJni::GetStaticMethodID(javaClass, methodName, signature)
                          : GuardedJni::GetMethodID(javaClass, methodName, signature);
        }
        catch (pravix::Exception*)
        {
        }
        if (id == 0)
            throw;
        return id;
    }
}

intptr_t AndroidJNIHelperCore::GetFieldID(intptr_t javaClass, pravix::String* fieldName, pravix::String* signature,
                                          bool isStatic)
{
    LocalMember member;
    try
    {
        member.reference = JavaReflection::GetFieldMember(javaClass, fieldName, signature, isStatic);
        return GuardedJni::FromReflectedField(member.reference);
    }
    catch (pravix::Exception*)
    {
        const intptr_t id = isStatic ? GuardedJni::GetStaticFieldID(javaClass, fieldName, signature)
                                     : GuardedJni::GetFieldID(javaClass, fieldName, signature);
        if (id == 0)
            throw;
        return id;
    }
}

std::string AndroidJNIHelperCore::GetSignatureOfType(pravix::Class* type)
{
    if (const PrimitiveKind* kind = FindPrimitive(type))
        return kind->descriptor;
    if (IsOtherPrimitive(type))
        return std::string();
    if (type == pravix::ClassOf<pravix::String>())
        return kStringDescriptor;
    if (type == pravix::ClassOf<JavaRunnable>())
        return kRunnableDescriptor;
    if (type == pravix::ClassOf<JavaClassHandle>())
        return kClassDescriptor;
    if (type == pravix::ClassOf<JavaObjectHandle>())
        return kObjectDescriptor;
    if (type->rank > 0)
    {
        if (type->rank != 1)
            RaiseBridgeError("JNI: System.Array in n dimensions is not allowed");
        return "[" + GetSignatureOfType(type->elementClass);
    }
    RaiseBridgeError(std::string("JNI: Unknown signature for type '") + type->fullName + "'");
}

std::string AndroidJNIHelperCore::GetSignature(pravix::Object* value)
{
    if (value == nullptr)
        return kObjectDescriptor;
    pravix::Class* type = value->GetClass();
    if (type->IsSubclassOf(pravix::ClassOf<AndroidJavaProxy>()))
        return "L" + JavaClassName(static_cast<AndroidJavaProxy*>(value)->javaInterface->rawClass) + ";";
    if (type == pravix::ClassOf<JavaObjectHandle>())
    {
        auto* handle = static_cast<JavaObjectHandle*>(value);
        const intptr_t getClass =
            GuardedJni::GetMethodID(handle->rawClass, pravix::Str("getClass"), pravix::Str("()Ljava/lang/Class;"));
        pravix::Ref<JavaObjectHandle> javaClass = JavaObjectHandle::WrapLocalObject(
            GuardedJni::CallObjectMethod(handle->rawObject, getClass, pravix::Array<jvalue>::New(0)));
        std::string name;
        try
        {
            name = JavaClassName(javaClass->rawObject);
        }
        catch (...)
        {
            javaClass->Dispose();
            throw;
        }
        javaClass->Dispose();
        return "L" + name + ";";
    }
    if (FindPrimitive(type) != nullptr || IsOtherPrimitive(type) || type == pravix::ClassOf<pravix::String>() ||
        type == pravix::ClassOf<JavaClassHandle>() || type == pravix::ClassOf<JavaRunnable>() || type->rank > 0)
        return GetSignatureOfType(type);
    RaiseBridgeError(std::string("JNI: Unknown signature for type '") + type->fullName +
                     "' (obj = " + value->ToString()->ToUTF8() + ")");
}

std::string AndroidJNIHelperCore::GetSignature(JavaArguments* args)
{
    std::string signature = "(";
    for (int32_t index = 0; index < args->Length(); ++index)
        signature += GetSignature(static_cast<pravix::Object*>((*args)[index]));
    return signature + ")V";
}

intptr_t AndroidJNIHelper::GetConstructorID(intptr_t javaClass, JavaArguments* args)
{
    return AndroidJNIHelperCore::GetConstructorID(javaClass, args);
}

intptr_t AndroidJNIHelper::GetMethodID(intptr_t javaClass, pravix::String* methodName, JavaArguments* args,
                                       bool isStatic)
{
    return AndroidJNIHelperCore::GetMethodID(javaClass, methodName, args, isStatic);
}

intptr_t AndroidJNIHelper::GetFieldID(intptr_t javaClass, pravix::String* fieldName, pravix::String* signature,
                                      bool isStatic)
{
    return AndroidJNIHelperCore::GetFieldID(javaClass, fieldName, signature, isStatic);
}

intptr_t AndroidJNIHelper::CreateJavaProxy(AndroidJavaProxy* proxy)
{
    return AndroidJNIHelperCore::CreateJavaProxy(proxy);
}

intptr_t AndroidJNIHelper::CreateJavaRunnable(JavaRunnable* runnable)
{
    return AndroidJNIHelperCore::CreateJavaRunnable(runnable);
}

intptr_t AndroidJNIHelper::ConvertToJNIArray(pravix::ArrayBase* array)
{
    return AndroidJNIHelperCore::ConvertToJNIArray(array);
}

pravix::Array<jvalue>* AndroidJNIHelper::CreateJNIArgArray(JavaArguments* args)
{
    return AndroidJNIHelperCore::CreateJNIArgArray(args);
}

void AndroidJNIHelper::DeleteJNIArgArray(JavaArguments* args, pravix::Array<jvalue>* jniArgs)
{
    AndroidJNIHelperCore::DeleteJNIArgArray(args, jniArgs);
}
} // namespace TessalyEngine
