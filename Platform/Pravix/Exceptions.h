#pragma once
#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/Thread.h"

namespace pravix
{
// System.Exception. Managed code throws a pointer to the exception (`throw` through pravix::Throw,
// which records the stack trace and keeps the object alive) and catches by pointer to the class.
class Exception : public Object
{
public:
    Exception() = default;
    explicit Exception(NoInitTag tag) : Object(tag) {}
    explicit Exception(String* message, Exception* inner = nullptr) : m_Message(message), m_InnerException(inner) {}

    static Class* StaticClass();

    // The text a constructor without a message gives.
    virtual String* DefaultMessage();
    virtual String* GetMessage();
    void SetMessage(String* message) { m_Message = message; }
    Exception* GetInnerException() const { return m_InnerException; }
    String* GetStackTrace() const { return m_StackTrace; }
    void SetStackTrace(String* trace) { m_StackTrace = trace; }
    int32_t GetHResult() const { return m_HResult; }
    void SetHResult(int32_t result) { m_HResult = result; }

    String* ToString() override;

private:
    Ref<String> m_Message;
    Ref<Exception> m_InnerException;
    Ref<String> m_StackTrace;
    int32_t m_HResult = static_cast<int32_t>(0x80131500);
};

// Records the stack trace of the throwing thread, roots the exception and throws it as its C++ type.
template <class T>
[[noreturn]] void Throw(T* exception, const char* file = __builtin_FILE(), int line = __builtin_LINE());
void PrepareThrow(Exception* exception, const char* file, int line);

template <class T> [[noreturn]] void Throw(T* exception, const char* file, int line)
{
    PrepareThrow(exception, file, line);
    throw exception;
}

// Throws an exception object whose C++ type is known only to its class.
[[noreturn]] void ThrowDynamic(Exception* exception);

#define PRAVIX_DECLARE_EXCEPTION(Name, Base)                                                                           \
    class Name : public Base                                                                                           \
    {                                                                                                                  \
    public:                                                                                                            \
        Name() = default;                                                                                              \
        explicit Name(NoInitTag tag) : Base(tag) {}                                                                    \
        explicit Name(String* message, Exception* inner = nullptr) : Base(message, inner) {}                           \
        static Class* StaticClass();                                                                                   \
        String* DefaultMessage() override;                                                                             \
    };

PRAVIX_DECLARE_EXCEPTION(SystemException, Exception)
PRAVIX_DECLARE_EXCEPTION(NullReferenceException, SystemException)
PRAVIX_DECLARE_EXCEPTION(MissingMemberException, SystemException)
PRAVIX_DECLARE_EXCEPTION(MissingMethodException, MissingMemberException)
PRAVIX_DECLARE_EXCEPTION(InvalidOperationException, SystemException)
PRAVIX_DECLARE_EXCEPTION(IndexOutOfRangeException, SystemException)
PRAVIX_DECLARE_EXCEPTION(ArrayTypeMismatchException, SystemException)
PRAVIX_DECLARE_EXCEPTION(InvalidCastException, SystemException)
PRAVIX_DECLARE_EXCEPTION(NotSupportedException, SystemException)
PRAVIX_DECLARE_EXCEPTION(FormatException, SystemException)
PRAVIX_DECLARE_EXCEPTION(ArithmeticException, SystemException)
PRAVIX_DECLARE_EXCEPTION(OverflowException, ArithmeticException)
PRAVIX_DECLARE_EXCEPTION(OutOfMemoryException, SystemException)
PRAVIX_DECLARE_EXCEPTION(ArgumentException, SystemException)
PRAVIX_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException)
PRAVIX_DECLARE_EXCEPTION(KeyNotFoundException, SystemException)
PRAVIX_DECLARE_EXCEPTION(IOException, SystemException)
PRAVIX_DECLARE_EXCEPTION(EndOfStreamException, IOException)
// System.Reflection.
PRAVIX_DECLARE_EXCEPTION(TargetException, SystemException)
PRAVIX_DECLARE_EXCEPTION(TargetParameterCountException, SystemException)
PRAVIX_DECLARE_EXCEPTION(TargetInvocationException, SystemException)
PRAVIX_DECLARE_EXCEPTION(AmbiguousMatchException, SystemException)
#undef PRAVIX_DECLARE_EXCEPTION

class TypeInitializationException : public SystemException
{
public:
    TypeInitializationException() = default;
    explicit TypeInitializationException(NoInitTag tag) : SystemException(tag) {}
    TypeInitializationException(String* message, Exception* inner) : SystemException(message, inner) {}
    static Class* StaticClass();
    // "The type initializer for '<class>' threw an exception.", with the constructor's exception inside.
    static TypeInitializationException* Failed(Class* klass, Exception* inner);
};

// System.ArgumentNullException: the message names the parameter.
class ArgumentNullException : public ArgumentException
{
public:
    ArgumentNullException() = default;
    explicit ArgumentNullException(NoInitTag tag) : ArgumentException(tag) {}
    explicit ArgumentNullException(String* parameterName);
    static Class* StaticClass();
    String* DefaultMessage() override;
    String* GetMessage() override;
    String* GetParamName() const { return m_ParamName; }

private:
    Ref<String> m_ParamName;
};

// Creates an exception of a class found by name: parameterless constructor, then the message, when
// given, replaces its text. Null when the class is unknown or not an exception.
Exception* CreateException(Class* klass, const char* message);

// Throws an exception of a class-library class by namespace and name, with the message.
[[noreturn]] void RaiseException(const char* nameSpace, const char* name, const char* message);
} // namespace pravix
