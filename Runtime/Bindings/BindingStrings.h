#pragma once
#include "Platform/Pravix/String.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"

// A string argument as UTF-8 (null gives ""), and a new managed string for a result.
inline EngineString StringArgumentToUTF8(pravix::String* text)
{
    ManagedObjectPtr managed = text;
    return ManagedStringParamToUTF8(&managed);
}

// A member name (a message, a coroutine method) as UTF-8 for the length of one call: names of up to
// kShortBytes bytes are converted on the stack, so that sending a message by name allocates nothing.
class MemberNameArgument
{
public:
    explicit MemberNameArgument(pravix::String* name)
    {
        size_t bytes = 0;
        if (name == nullptr)
            m_Short[0] = '\0';
        else if (pravix::ConvertUTF16ToUTF8(name->Chars(), static_cast<size_t>(name->Length()), m_Short, kShortBytes,
                                            &bytes, pravix::kLenientConversion) == pravix::kConversionOK)
            m_Short[bytes] = '\0';
        else
            m_Long = StringArgumentToUTF8(name);
    }
    MemberNameArgument(const MemberNameArgument&) = delete;
    MemberNameArgument& operator=(const MemberNameArgument&) = delete;

    const char* c_str() const { return m_Long.empty() ? m_Short : m_Long.c_str(); }

private:
    static constexpr size_t kShortBytes = 127;
    char m_Short[kShortBytes + 1];
    EngineString m_Long;
};

inline pravix::String* NewManagedString(const char* text)
{
    return static_cast<pravix::String*>(ManagedStringNew(text));
}
