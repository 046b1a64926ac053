#include "Runtime/Core/Math/Vector3.h"

#include <cmath>

namespace vector3detail
{
constexpr float kZeroComponent = 1e-5f;
}

Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength)
{
    Vector3f a = v;
    for (int i = 0; i < 3; ++i)
    {
        if (std::fabs(a[i]) <= vector3detail::kZeroComponent)
            a[i] = 0.0f;
    }

    int m = 0;
    if (std::fabs(a.y) > std::fabs(a[m]))
        m = 1;
    if (std::fabs(a.z) > std::fabs(a[m]))
        m = 2;
    if (a[m] == 0.0f)
    {
        inverseLength = 0.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    // Dividing by the largest component first keeps the squares in range whatever the input's scale.
    const float largest = std::fabs(a[m]);
    const int p = (m + 1) % 3;
    const int q = (m + 2) % 3;
    const float pr = a[p] / largest;
    const float qr = a[q] / largest;
    const float s =
        static_cast<float>(1.0 / std::sqrt(static_cast<double>(pr) * pr + static_cast<double>(qr) * qr + 1.0));

    Vector3f result;
    result[p] = pr * s;
    result[q] = qr * s;
    result[m] = a[m] < 0.0f ? -s : s;
    inverseLength = s / largest;
    return result;
}
