#pragma once
#include <atomic>

namespace TessalyEngine
{
// The constants behind Mathf's comparison epsilon. Every access is a full barrier, as the fields are
// volatile in the managed assembly.
class MathfConstants
{
public:
    static float SmallestNormal() { return s_SmallestNormal.load(); }
    static float SmallestDenormal() { return s_SmallestDenormal.load(); }
    static bool FlushToZero() { return s_FlushToZero.load(); }

private:
    static inline std::atomic<float> s_SmallestNormal{1.17549435e-38f};
    static inline std::atomic<float> s_SmallestDenormal{1.40129846e-45f};
    static inline std::atomic<bool> s_FlushToZero{true};
};
} // namespace TessalyEngine
