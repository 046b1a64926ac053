#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/IEnumerator.h"

namespace TessalyEngine
{
// TessalyEngine.WaitInstructionBase: the base of what coroutines wait for.
class WaitInstructionBase : public pravix::Object
{
    PRAVIX_OBJECT(WaitInstructionBase, pravix::Object)
public:
    WaitInstructionBase() = default;
};

// TessalyEngine.Coroutine: the handle of a running coroutine, made only by native code, which stores the
// record before any managed code sees the handle. Collecting the handle lets go of the record.
class Coroutine : public WaitInstructionBase
{
    PRAVIX_OBJECT(Coroutine, WaitInstructionBase)
public:
    Coroutine() = default;
    void Finalize() override;

    void* recordPtr;
};

// TessalyEngine.SetupCoroutine: what the native coroutine scheduler calls to advance an enumerator and to
// call a script method by name through reflection.
class SetupCoroutine : public pravix::Object
{
    PRAVIX_OBJECT(SetupCoroutine, pravix::Object)
public:
    // Writes whether the enumerator advanced as one byte.
    PRAVIX_STATIC_MESSAGE(void, InvokeMoveNext, pravix::IEnumerator* enumerator, uint8_t& result);
    // The named instance method of the behaviour's class, public or not, with the value as its one
    // argument (none for a null value).
    PRAVIX_STATIC_MESSAGE(pravix::Object*, InvokeMember, pravix::Object* behaviour, pravix::String* name,
                          pravix::Object* value);
};
} // namespace TessalyEngine
