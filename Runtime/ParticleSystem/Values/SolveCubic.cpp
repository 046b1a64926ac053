#include "Runtime/ParticleSystem/Values/SolveCubic.h"

#include <algorithm>
#include <cmath>

namespace
{
// Both roots of a·x² + b·x + c, or none when it has no real root; a near-zero a is the linear case.
int SolveQuadratic(double a, double b, double c, float* roots)
{
    if (std::fabs(a) < 1e-5)
    {
        if (std::fabs(b) <= 1e-5)
            return 0;
        roots[0] = static_cast<float>(-c / b);
        return 1;
    }
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return 0;
    const double root = std::sqrt(discriminant);
    roots[0] = static_cast<float>((-b + root) / (2 * a));
    roots[1] = static_cast<float>((-b - root) / (2 * a));
    return 2;
}
} // namespace

int SolveCubic(float a, float b, float c, float d, float roots[3])
{
    if (std::fabs(a) < 1e-4f)
        return SolveQuadratic(b, c, d, roots);
    // Depressed form y³ + p·y + q with x = y − b/(3a).
    const double nb = double(b) / a;
    const double nc = double(c) / a;
    const double nd = double(d) / a;
    const double shift = nb / 3;
    const double p = nc - nb * nb / 3;
    const double q = 2 * nb * nb * nb / 27 - nb * nc / 3 + nd;
    const double discriminant = q * q / 4 + p * p * p / 27;
    double y;
    if (discriminant > 0)
    {
        const double root = std::sqrt(discriminant);
        y = std::cbrt(-q / 2 + root) + std::cbrt(-q / 2 - root);
    }
    else if (p == 0)
        y = 0;
    else
    {
        // Three real roots; the k = 0 one of the trigonometric form is the largest.
        const double m = 2 * std::sqrt(-p / 3);
        const double angle = std::acos(std::clamp(3 * q / (p * m), -1.0, 1.0)) / 3;
        y = m * std::cos(angle);
    }
    const double x1 = y - shift;
    roots[0] = static_cast<float>(x1);
    const int rest = SolveQuadratic(a, a * x1 + b, x1 * b + c + x1 * x1 * a, roots + 1);
    return rest == 2 ? 3 : 1;
}
