#pragma once
#include <cstdint>

struct ClassTypeRecord;

enum MessageOptions : int32_t
{
    kSendToScripts = 1,
    kNotNumbered = 2,
    kDontSendToDisabled = 4,
};

// A named message. Definitions are static objects; callers pass the definition itself (its id) when
// sending, so nothing is looked up by name at delivery time.
struct MessageDef
{
    const char* name;
    // The managed type a script method's parameter must have when scripts see the argument as another type.
    const char* scriptParameterTypeName;
    int32_t messageIndex;
    const ClassTypeRecord* parameterType;
    int32_t options;
    // The class records of higher modules cannot be named here: a definition may give its parameter
    // type by name, and numbering resolves it.
    const char* parameterTypeName;

    constexpr MessageDef(const char* messageName, const char* parameterClassName, int32_t messageOptions,
                         const char* scriptTypeName = nullptr)
        : name(messageName), scriptParameterTypeName(scriptTypeName), messageIndex(-1), parameterType(nullptr),
          options(messageOptions), parameterTypeName(parameterClassName)
    {
    }
    constexpr MessageDef(const char* messageName, const ClassTypeRecord* parameterClass, int32_t messageOptions,
                         const char* scriptTypeName = nullptr)
        : name(messageName), scriptParameterTypeName(scriptTypeName), messageIndex(-1), parameterType(parameterClass),
          options(messageOptions), parameterTypeName(nullptr)
    {
    }
};

// The argument of one delivery; senders build it on the stack. A bool travels as an int32 0 or 1.
struct MessageData
{
    const ClassTypeRecord* type = nullptr;
    int64_t value = 0;
    int64_t managedObject = 0;

    template <class T> T* GetObject() const { return reinterpret_cast<T*>(static_cast<intptr_t>(value)); }
};
