#include "Platform/Pravix/Exceptions.h"

#include <string>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/StackTrace.h"
#include "Platform/Pravix/Thread.h"

PRAVIX_DEFINE_CLASS(pravix::Exception, pravix::Object, "mscorlib.dll", "System", "Exception")
{
    c.Flags(pravix::kTypeSerializable);
    c.Method("get_Message", &pravix::Exception::GetMessage, pravix::kMethodVirtual);
    c.Method("get_StackTrace", &pravix::Exception::GetStackTrace);
    c.Method("get_InnerException", &pravix::Exception::GetInnerException);
    c.Method("ToString", &pravix::Exception::ToString, pravix::kMethodVirtual);
}

#define PRAVIX_DEFINE_EXCEPTION(Name, Base, defaultMessage)                                                            \
    PRAVIX_DEFINE_CLASS(pravix::Name, pravix::Base, "mscorlib.dll", "System", #Name)                                   \
    {                                                                                                                  \
        c.Flags(pravix::kTypeSerializable);                                                                            \
    }                                                                                                                  \
    pravix::String* pravix::Name::DefaultMessage()                                                                     \
    {                                                                                                                  \
        return Str(defaultMessage);                                                                                    \
    }

PRAVIX_DEFINE_EXCEPTION(SystemException, Exception, "System error.")
PRAVIX_DEFINE_EXCEPTION(NullReferenceException, SystemException,
                        "Object reference not set to an instance of an object.")
PRAVIX_DEFINE_EXCEPTION(MissingMemberException, SystemException, "Cannot access member.")
PRAVIX_DEFINE_EXCEPTION(MissingMethodException, MissingMemberException, "Cannot find method.")
PRAVIX_DEFINE_EXCEPTION(InvalidOperationException, SystemException,
                        "Operation is not valid due to the current state of the object.")
PRAVIX_DEFINE_EXCEPTION(IndexOutOfRangeException, SystemException, "Index was outside the bounds of the array.")
PRAVIX_DEFINE_EXCEPTION(ArrayTypeMismatchException, SystemException,
                        "Attempted to access an element as a type incompatible with the array.")
PRAVIX_DEFINE_EXCEPTION(InvalidCastException, SystemException, "Specified cast is not valid.")
PRAVIX_DEFINE_EXCEPTION(NotSupportedException, SystemException, "Specified method is not supported.")
PRAVIX_DEFINE_EXCEPTION(FormatException, SystemException, "Invalid format.")
PRAVIX_DEFINE_EXCEPTION(ArithmeticException, SystemException, "Overflow or underflow in the arithmetic operation.")
PRAVIX_DEFINE_EXCEPTION(OverflowException, ArithmeticException, "Arithmetic operation resulted in an overflow.")
PRAVIX_DEFINE_EXCEPTION(OutOfMemoryException, SystemException, "Out of memory.")
PRAVIX_DEFINE_EXCEPTION(ArgumentException, SystemException, "Value does not fall within the expected range.")
PRAVIX_DEFINE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException,
                        "Specified argument was out of the range of valid values.")
#undef PRAVIX_DEFINE_EXCEPTION

#define PRAVIX_DEFINE_REFLECTION_EXCEPTION(Name, defaultMessage)                                                       \
    PRAVIX_DEFINE_CLASS(pravix::Name, pravix::SystemException, "mscorlib.dll", "System.Reflection", #Name)             \
    {                                                                                                                  \
        c.Flags(pravix::kTypeSerializable);                                                                            \
    }                                                                                                                  \
    pravix::String* pravix::Name::DefaultMessage()                                                                     \
    {                                                                                                                  \
        return Str(defaultMessage);                                                                                    \
    }

PRAVIX_DEFINE_REFLECTION_EXCEPTION(TargetException, "Non-static method requires a target.")
PRAVIX_DEFINE_REFLECTION_EXCEPTION(TargetParameterCountException, "Parameter count mismatch.")
PRAVIX_DEFINE_REFLECTION_EXCEPTION(TargetInvocationException,
                                   "Exception has been thrown by the target of an invocation.")
PRAVIX_DEFINE_REFLECTION_EXCEPTION(AmbiguousMatchException, "Ambiguous match found.")
#undef PRAVIX_DEFINE_REFLECTION_EXCEPTION

PRAVIX_DEFINE_CLASS(pravix::KeyNotFoundException, pravix::SystemException, "mscorlib.dll", "System.Collections.Generic",
                    "KeyNotFoundException")
{
    c.Flags(pravix::kTypeSerializable);
}

pravix::String* pravix::KeyNotFoundException::DefaultMessage()
{
    return Str("The given key was not present in the dictionary.");
}

PRAVIX_DEFINE_CLASS(pravix::IOException, pravix::SystemException, "mscorlib.dll", "System.IO", "IOException")
{
    c.Flags(pravix::kTypeSerializable);
}

pravix::String* pravix::IOException::DefaultMessage()
{
    return Str("I/O error occurred.");
}

PRAVIX_DEFINE_CLASS(pravix::EndOfStreamException, pravix::IOException, "mscorlib.dll", "System.IO",
                    "EndOfStreamException")
{
    c.Flags(pravix::kTypeSerializable);
}

pravix::String* pravix::EndOfStreamException::DefaultMessage()
{
    return Str("Unable to read beyond the end of the stream.");
}

PRAVIX_DEFINE_CLASS(pravix::TypeInitializationException, pravix::SystemException, "mscorlib.dll", "System",
                    "TypeInitializationException")
{
    c.Flags(pravix::kTypeSealed | pravix::kTypeSerializable);
}

PRAVIX_DEFINE_CLASS(pravix::ArgumentNullException, pravix::ArgumentException, "mscorlib.dll", "System",
                    "ArgumentNullException")
{
    c.Flags(pravix::kTypeSerializable);
}

namespace pravix
{
String* Exception::DefaultMessage()
{
    return Str("Exception of type 'System.Exception' was thrown.");
}

String* Exception::GetMessage()
{
    return m_Message ? m_Message.Get() : DefaultMessage();
}

String* Exception::ToString()
{
    std::string text = GetClass()->fullName;
    String* message = GetMessage();
    if (!String::IsNullOrEmpty(message))
        text.append(": ").append(message->ToUTF8());
    if (m_StackTrace)
        text.append("\n").append(m_StackTrace->ToUTF8());
    return String::FromUTF8(text.c_str());
}

TypeInitializationException* TypeInitializationException::Failed(Class* klass, Exception* inner)
{
    const std::string message = std::string("The type initializer for '") + klass->fullName + "' threw an exception.";
    return NewObject<TypeInitializationException>(Str(message.c_str()), inner);
}

ArgumentNullException::ArgumentNullException(String* parameterName) : m_ParamName(parameterName) {}

String* ArgumentNullException::DefaultMessage()
{
    return Str("Value cannot be null.");
}

String* ArgumentNullException::GetMessage()
{
    String* message = ArgumentException::GetMessage();
    if (String::IsNullOrEmpty(m_ParamName))
        return message;
    return String::Concat(message, String::Concat(Str("\nParameter name: "), m_ParamName));
}

void PrepareThrow(Exception* exception, const char* file, int line)
{
    if (exception->GetStackTrace() == nullptr)
        exception->SetStackTrace(CaptureStackTrace(file, line));
    if (Thread* thread = CurrentThread())
        thread->RootThrownException(exception);
}

void ThrowKeyNotFound()
{
    Throw(NewObject<KeyNotFoundException>());
}

void ThrowDynamic(Exception* exception)
{
    PrepareThrow(exception, "", 0);
    exception->GetClass()->raise(exception);
    throw exception;
}

Exception* CreateException(Class* klass, const char* message)
{
    if (klass == nullptr || klass->createUninitialized == nullptr || klass->construct == nullptr ||
        !klass->HasParent(Exception::StaticClass()))
        return nullptr;
    Object* object = klass->createUninitialized();
    klass->construct(object);
    auto* exception = static_cast<Exception*>(object);
    if (message != nullptr)
        exception->SetMessage(String::FromUTF8(message));
    return exception;
}

void RaiseException(const char* nameSpace, const char* name, const char* message)
{
    Exception* exception = CreateException(CorlibImage()->FindClass(nameSpace, name), message);
    if (exception == nullptr)
        exception = NewObject<Exception>(String::FromUTF8(message));
    ThrowDynamic(exception);
}
} // namespace pravix
