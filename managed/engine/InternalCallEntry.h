#pragma once
#include <type_traits>

// One registration of an internal-call list: the managed name and the native function, cast to the
// list's type so that a native function whose type differs from its wrapper's fails to compile.
namespace TessalyEngine
{
struct InternalCallEntry
{
    const char* name;
    const void* function;
};
} // namespace TessalyEngine

#define TESSALY_INTERNAL_CALL_ENTRY(function, klass, member, parameters, type)                                         \
    TessalyEngine::InternalCallEntry{klass "::" member,                                                                \
                                     reinterpret_cast<const void*>(static_cast<std::add_pointer_t<type>>(&function))},
