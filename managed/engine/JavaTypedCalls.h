#pragma once
#include <string>
#include <type_traits>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/AndroidJNI.h"
#include "managed/engine/AndroidJNIHelper.h"
#include "managed/engine/GuardedJni.h"
#include "managed/engine/JavaObjectHandle.h"

namespace TessalyEngine
{
namespace javatyped
{
template <class T> inline constexpr bool kIsArray = false;
template <class E> inline constexpr bool kIsArray<pravix::Array<E>*> = true;
template <class T> struct ArrayElement;
template <class E> struct ArrayElement<pravix::Array<E>*>
{
    using Type = E;
};

template <class T> pravix::Class* TypeOf()
{
    if constexpr (std::is_pointer_v<T>)
        return pravix::ClassOf<std::remove_pointer_t<T>>();
    else
        return pravix::ClassOf<T>();
}

[[noreturn]] inline void RaiseNullReference()
{
    pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
}

[[noreturn]] inline void RaiseInvalidCast()
{
    pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
}

// One family of typed reads: instance or static calls, instance or static field reads. Each gives the
// read of every Java kind for one target and id.
struct CallFamily
{
    intptr_t target, id;
    pravix::Array<jvalue>* args;
    bool isStatic;
    // clang-format off
    int32_t Int() const { return isStatic ? GuardedJni::CallStaticIntMethod(target, id, args) : GuardedJni::CallIntMethod(target, id, args); }
    bool Boolean() const { return isStatic ? GuardedJni::CallStaticBooleanMethod(target, id, args) : GuardedJni::CallBooleanMethod(target, id, args); }
    uint8_t Byte() const { return isStatic ? GuardedJni::CallStaticByteMethod(target, id, args) : GuardedJni::CallByteMethod(target, id, args); }
    int16_t Short() const { return isStatic ? GuardedJni::CallStaticShortMethod(target, id, args) : GuardedJni::CallShortMethod(target, id, args); }
    int64_t Long() const { return isStatic ? GuardedJni::CallStaticLongMethod(target, id, args) : GuardedJni::CallLongMethod(target, id, args); }
    float Float() const { return isStatic ? GuardedJni::CallStaticFloatMethod(target, id, args) : GuardedJni::CallFloatMethod(target, id, args); }
    double Double() const { return isStatic ? GuardedJni::CallStaticDoubleMethod(target, id, args) : GuardedJni::CallDoubleMethod(target, id, args); }
    char16_t Char() const { return isStatic ? GuardedJni::CallStaticCharMethod(target, id, args) : GuardedJni::CallCharMethod(target, id, args); }
    pravix::String* String() const { return isStatic ? GuardedJni::CallStaticStringMethod(target, id, args) : GuardedJni::CallStringMethod(target, id, args); }
    intptr_t Object() const { return isStatic ? GuardedJni::CallStaticObjectMethod(target, id, args) : GuardedJni::CallObjectMethod(target, id, args); }
    // clang-format on
};

struct FieldFamily
{
    intptr_t target, id;
    bool isStatic;
    // clang-format off
    int32_t Int() const { return isStatic ? GuardedJni::GetStaticIntField(target, id) : GuardedJni::GetIntField(target, id); }
    bool Boolean() const { return isStatic ? GuardedJni::GetStaticBooleanField(target, id) : GuardedJni::GetBooleanField(target, id); }
    uint8_t Byte() const { return isStatic ? GuardedJni::GetStaticByteField(target, id) : GuardedJni::GetByteField(target, id); }
    int16_t Short() const { return isStatic ? GuardedJni::GetStaticShortField(target, id) : GuardedJni::GetShortField(target, id); }
    int64_t Long() const { return isStatic ? GuardedJni::GetStaticLongField(target, id) : GuardedJni::GetLongField(target, id); }
    float Float() const { return isStatic ? GuardedJni::GetStaticFloatField(target, id) : GuardedJni::GetFloatField(target, id); }
    double Double() const { return isStatic ? GuardedJni::GetStaticDoubleField(target, id) : GuardedJni::GetDoubleField(target, id); }
    char16_t Char() const { return isStatic ? GuardedJni::GetStaticCharField(target, id) : GuardedJni::GetCharField(target, id); }
    pravix::String* String() const { return isStatic ? GuardedJni::GetStaticStringField(target, id) : GuardedJni::GetStringField(target, id); }
    intptr_t Object() const { return isStatic ? GuardedJni::GetStaticObjectField(target, id) : GuardedJni::GetObjectField(target, id); }
    // clang-format on
};

// A new handle that takes over a local reference; none for a zero reference.
inline JavaObjectHandle* TakeLocalObject(intptr_t localObject)
{
    return localObject != 0 ? JavaObjectHandle::WrapLocalObject(localObject) : nullptr;
}

template <class T, class Family> T ReadTyped(const Family& family)
{
    if constexpr (std::is_same_v<T, int32_t>)
        return family.Int();
    else if constexpr (std::is_same_v<T, bool>)
        return family.Boolean();
    else if constexpr (std::is_same_v<T, uint8_t>)
        return family.Byte();
    else if constexpr (std::is_same_v<T, int16_t>)
        return family.Short();
    else if constexpr (std::is_same_v<T, int64_t>)
        return family.Long();
    else if constexpr (std::is_same_v<T, float>)
        return family.Float();
    else if constexpr (std::is_same_v<T, double>)
        return family.Double();
    else if constexpr (std::is_same_v<T, char16_t>)
        return family.Char();
    else if constexpr (std::is_same_v<T, pravix::String*>)
        return family.String();
    else if constexpr (std::is_same_v<T, JavaObjectHandle*>)
        return TakeLocalObject(family.Object());
    else if constexpr (kIsArray<T>)
    {
        const intptr_t javaArray = family.Object();
        try
        {
            T result = AndroidJNIHelperCore::ConvertFromJavaArray<T>(javaArray);
            GuardedJni::DeleteLocalRef(javaArray);
            return result;
        }
        catch (...)
        {
            GuardedJni::DeleteLocalRef(javaArray);
            throw;
        }
    }
    else
        AndroidJNIHelperCore::RaiseBridgeError(std::string("JNI: Unknown return type '") + TypeOf<T>()->fullName + "'");
}

// Runs a typed call with its converted arguments and releases them however it ends.
template <class Operation>
auto WithJniArguments(JavaArguments* args, pravix::Array<jvalue>* jniArgs, Operation&& operation)
    -> decltype(operation())
{
    try
    {
        if constexpr (std::is_void_v<decltype(operation())>)
        {
            operation();
            AndroidJNIHelperCore::DeleteJNIArgArray(args, jniArgs);
        }
        else
        {
            auto result = operation();
            AndroidJNIHelperCore::DeleteJNIArgArray(args, jniArgs);
            return result;
        }
    }
    catch (...)
    {
        AndroidJNIHelperCore::DeleteJNIArgArray(args, jniArgs);
        throw;
    }
}
} // namespace javatyped

template <class T> T AndroidJNIHelperCore::ConvertFromJavaArray(intptr_t javaArray)
{
    using E = typename javatyped::ArrayElement<T>::Type;
    if constexpr (std::is_same_v<E, int32_t>)
        return GuardedJni::FromIntArray(javaArray);
    else if constexpr (std::is_same_v<E, bool>)
        return GuardedJni::FromBooleanArray(javaArray);
    else if constexpr (std::is_same_v<E, uint8_t>)
        return GuardedJni::FromByteArray(javaArray);
    else if constexpr (std::is_same_v<E, int16_t>)
        return GuardedJni::FromShortArray(javaArray);
    else if constexpr (std::is_same_v<E, int64_t>)
        return GuardedJni::FromLongArray(javaArray);
    else if constexpr (std::is_same_v<E, float>)
        return GuardedJni::FromFloatArray(javaArray);
    else if constexpr (std::is_same_v<E, double>)
        return GuardedJni::FromDoubleArray(javaArray);
    else if constexpr (std::is_same_v<E, char16_t>)
        return GuardedJni::FromCharArray(javaArray);
    else if constexpr (std::is_same_v<E, pravix::Ref<pravix::String>>)
    {
        const int32_t length = GuardedJni::GetArrayLength(javaArray);
        pravix::Ref<pravix::Array<E>> texts = pravix::Array<E>::New(length);
        for (int32_t index = 0; index < length; ++index)
        {
            const intptr_t element = AndroidJNI::GetObjectArrayElement(javaArray, index);
            (*texts)[index] = GuardedJni::GetStringUTFChars(element);
            GuardedJni::DeleteLocalRef(element);
        }
        return texts;
    }
    else if constexpr (std::is_same_v<E, pravix::Ref<JavaObjectHandle>>)
    {
        const int32_t length = GuardedJni::GetArrayLength(javaArray);
        pravix::Ref<pravix::Array<E>> handles = pravix::Array<E>::New(length);
        for (int32_t index = 0; index < length; ++index)
            (*handles)[index] = javatyped::TakeLocalObject(AndroidJNI::GetObjectArrayElement(javaArray, index));
        return handles;
    }
    else
        RaiseBridgeError(std::string("JNI: Unknown generic array type '") + javatyped::TypeOf<T>()->fullName + "'");
}

template <class T>
intptr_t AndroidJNIHelperCore::FieldIdOf(intptr_t javaClass, pravix::String* fieldName, bool isStatic)
{
    return GetFieldID(javaClass, fieldName, pravix::Str(GetSignatureOfType(javatyped::TypeOf<T>()).c_str()), isStatic);
}

template <class T>
intptr_t AndroidJNIHelperCore::MethodIdOf(intptr_t javaClass, pravix::String* methodName, JavaArguments* args,
                                          bool isStatic)
{
    return GetMethodID(javaClass, methodName, SignatureOf<T>(args), isStatic);
}

template <class T> pravix::String* AndroidJNIHelperCore::SignatureOf(JavaArguments* args)
{
    std::string signature = "(";
    if (args == nullptr)
        javatyped::RaiseNullReference();
    for (int32_t index = 0; index < args->Length(); ++index)
        signature += GetSignature(static_cast<pravix::Object*>((*args)[index]));
    signature += ")";
    signature += GetSignatureOfType(javatyped::TypeOf<T>());
    return pravix::Str(signature.c_str());
}

template <class T> T JavaObjectHandle::CallImpl(pravix::String* methodName, JavaArguments* args)
{
    pravix::Ref<JavaArguments> arguments = args != nullptr ? args : JavaArguments::New(1);
    const intptr_t method = AndroidJNIHelperCore::MethodIdOf<T>(rawClass, methodName, arguments, false);
    pravix::Ref<pravix::Array<jvalue>> jniArgs = AndroidJNIHelperCore::CreateJNIArgArray(arguments);
    return javatyped::WithJniArguments(
        arguments, jniArgs,
        [&] {
            return javatyped::ReadTyped<T>(javatyped::CallFamily{rawObject, method, jniArgs, false});
        });
}

template <class T> T JavaObjectHandle::CallStaticImpl(pravix::String* methodName, JavaArguments* args)
{
    pravix::Ref<JavaArguments> arguments = args != nullptr ? args : JavaArguments::New(1);
    const intptr_t method = AndroidJNIHelperCore::MethodIdOf<T>(rawClass, methodName, arguments, true);
    pravix::Ref<pravix::Array<jvalue>> jniArgs = AndroidJNIHelperCore::CreateJNIArgArray(arguments);
    return javatyped::WithJniArguments(
        arguments, jniArgs,
        [&] {
            return javatyped::ReadTyped<T>(javatyped::CallFamily{rawClass, method, jniArgs, true});
        });
}

template <class T> T JavaObjectHandle::GetImpl(pravix::String* fieldName)
{
    const intptr_t field = AndroidJNIHelperCore::FieldIdOf<T>(rawClass, fieldName, false);
    return javatyped::ReadTyped<T>(javatyped::FieldFamily{rawObject, field, false});
}

template <class T> T JavaObjectHandle::GetStaticImpl(pravix::String* fieldName)
{
    const intptr_t field = AndroidJNIHelperCore::FieldIdOf<T>(rawClass, fieldName, true);
    return javatyped::ReadTyped<T>(javatyped::FieldFamily{rawClass, field, true});
}

template <class T> void JavaObjectHandle::SetStaticImpl(pravix::String* fieldName, pravix::Object* value)
{
    const intptr_t field = AndroidJNIHelperCore::FieldIdOf<T>(rawClass, fieldName, true);
    if constexpr (std::is_same_v<T, int32_t>)
        GuardedJni::SetStaticIntField(rawClass, field, pravix::Unbox<int32_t>(value));
    else if constexpr (std::is_same_v<T, bool>)
        GuardedJni::SetStaticBooleanField(rawClass, field, pravix::Unbox<bool>(value));
    else if constexpr (std::is_same_v<T, uint8_t>)
        GuardedJni::SetStaticByteField(rawClass, field, pravix::Unbox<uint8_t>(value));
    else if constexpr (std::is_same_v<T, int16_t>)
        GuardedJni::SetStaticShortField(rawClass, field, pravix::Unbox<int16_t>(value));
    else if constexpr (std::is_same_v<T, int64_t>)
        GuardedJni::SetStaticLongField(rawClass, field, pravix::Unbox<int64_t>(value));
    else if constexpr (std::is_same_v<T, float>)
        GuardedJni::SetStaticFloatField(rawClass, field, pravix::Unbox<float>(value));
    else if constexpr (std::is_same_v<T, double>)
        GuardedJni::SetStaticDoubleField(rawClass, field, pravix::Unbox<double>(value));
    else if constexpr (std::is_same_v<T, char16_t>)
        GuardedJni::SetStaticCharField(rawClass, field, pravix::Unbox<char16_t>(value));
    else if constexpr (std::is_arithmetic_v<T>)
    {
        // A kind Java has no field of: nothing to write.
    }
    else if constexpr (std::is_same_v<T, pravix::String*>)
    {
        if (value != nullptr && value->GetClass() != pravix::ClassOf<pravix::String>())
            javatyped::RaiseInvalidCast();
        GuardedJni::SetStaticStringField(rawClass, field, static_cast<pravix::String*>(value));
    }
    else if constexpr (std::is_same_v<T, JavaClassHandle*> || std::is_same_v<T, JavaObjectHandle*>)
    {
        if (value == nullptr)
            javatyped::RaiseNullReference();
        if (!value->GetClass()->IsSubclassOf(javatyped::TypeOf<T>()))
            javatyped::RaiseInvalidCast();
        auto* handle = static_cast<JavaObjectHandle*>(value);
        GuardedJni::SetStaticObjectField(rawClass, field,
                                         std::is_same_v<T, JavaClassHandle*> ? handle->rawClass : handle->rawObject);
    }
    else if constexpr (javatyped::kIsArray<T>)
    {
        if (value != nullptr && value->GetClass()->rank == 0)
            javatyped::RaiseInvalidCast();
        const intptr_t javaArray =
            value != nullptr ? AndroidJNIHelperCore::ConvertToJNIArray(static_cast<pravix::ArrayBase*>(value)) : 0;
        GuardedJni::SetStaticObjectField(rawClass, field, javaArray);
    }
    else
        AndroidJNIHelperCore::RaiseBridgeError(std::string("JNI: Unknown field type '") +
                                               javatyped::TypeOf<T>()->fullName + "'");
}

template <class T>
T JavaObjectHandle::CallTyped(JavaObjectHandle* target, pravix::String* methodName, JavaArguments* args)
{
    if (target == nullptr)
        javatyped::RaiseNullReference();
    return target->CallImpl<T>(methodName, args);
}

template <class T>
T JavaObjectHandle::CallStaticTyped(JavaObjectHandle* target, pravix::String* methodName, JavaArguments* args)
{
    if (target == nullptr)
        javatyped::RaiseNullReference();
    return target->CallStaticImpl<T>(methodName, args);
}

template <class T> T JavaObjectHandle::Get(JavaObjectHandle* target, pravix::String* fieldName)
{
    if (target == nullptr)
        javatyped::RaiseNullReference();
    return target->GetImpl<T>(fieldName);
}

template <class T> T JavaObjectHandle::GetStatic(JavaObjectHandle* target, pravix::String* fieldName)
{
    if (target == nullptr)
        javatyped::RaiseNullReference();
    return target->GetStaticImpl<T>(fieldName);
}

template <class T>
void JavaObjectHandle::SetStatic(JavaObjectHandle* target, pravix::String* fieldName, pravix::Object* value)
{
    if (target == nullptr)
        javatyped::RaiseNullReference();
    target->SetStaticImpl<T>(fieldName, value);
}
} // namespace TessalyEngine
