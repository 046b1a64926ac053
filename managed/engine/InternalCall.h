#pragma once
#include <type_traits>

#include "Platform/Pravix/Atomic.h"

namespace TessalyEngine
{
// The native function registered for the signature string; raises System.MissingMethodException with
// the signature string as its message when none is.
const void* ResolveInternalCallOrRaise(const char* signature);

// An internal-call wrapper: resolves its native function by its signature string on first use, keeps it
// for the rest of the run and calls it with the arguments unchanged. A failed resolution stores nothing,
// so the next call tries again. The slot is written without a lock: threads racing on the first call
// store the same function.
template <const char* kSignature, class Signature> class InternalCall;

template <const char* kSignature, class R, class... A> class InternalCall<kSignature, R(A...)>
{
    static_assert((std::is_scalar_v<A> && ...), "value types go to internal calls by address, never by value");

public:
    using Function = R (*)(A...);

    R operator()(A... arguments) const
    {
        Function function = s_Function.load(pravix::MemoryOrder::relaxed);
        if (function == nullptr) [[unlikely]]
        {
            function = reinterpret_cast<Function>(const_cast<void*>(ResolveInternalCallOrRaise(kSignature)));
            s_Function.store(function, pravix::MemoryOrder::relaxed);
        }
        return function(arguments...);
    }

    static constexpr const char* Signature() { return kSignature; }

private:
    static inline pravix::Atomic<Function> s_Function{nullptr};
};
} // namespace TessalyEngine

// Declares TessalyEngine::InternalCalls::<nativeFunction>, the wrapper of one entry of an internal-call list.
#define TESSALY_DECLARE_INTERNAL_CALL_WRAPPER(function, klass, member, parameters, type)                               \
    inline constexpr char function##Signature[] = klass "::" member parameters;                                        \
    inline constexpr InternalCall<function##Signature, type> function{};
