#pragma once
#include <tuple>

// Watches one entry-point slot of the wrapper: counts the calls that reach GL through it and keeps the
// last arguments, forwarding to the real function. Tag keeps slots of the same type apart.
template <int Tag, class Fn> struct GLCallCounter;

template <int Tag, class R, class... A> struct GLCallCounter<Tag, R (*)(A...)>
{
    using Fn = R (*)(A...);
    static inline Fn real = nullptr;
    static inline int calls = 0;
    static inline std::tuple<A...> last{};

    static R Call(A... args)
    {
        ++calls;
        last = std::tuple<A...>(args...);
        return real(args...);
    }

    explicit GLCallCounter(Fn& slot) : m_Slot(slot)
    {
        real = slot;
        calls = 0;
        slot = &Call;
    }
    ~GLCallCounter() { m_Slot = real; }
    GLCallCounter(const GLCallCounter&) = delete;
    GLCallCounter& operator=(const GLCallCounter&) = delete;

private:
    Fn& m_Slot;
};

#define TESSALY_COUNT_GL_CALLS(wrapper, slot)                                                                          \
    GLCallCounter<__COUNTER__, decltype((wrapper).gl.slot)> slot##Counter((wrapper).gl.slot)
