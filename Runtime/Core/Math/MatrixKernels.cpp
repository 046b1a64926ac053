#include "Runtime/Core/Math/MatrixKernels.h"

#include <cmath>
#include <cstring>

#include "Runtime/Core/Utilities/Sanitizers.h"

// With an FMA unit the clone below turns std::fma into the instruction and vectorises the columns;
// the default clone reaches the same exactly-rounded result through the C library. The clones'
// resolver runs before the sanitizers' runtimes start, so sanitizer builds take the default alone.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(TESSALY_SANITIZER_HEAP)
#define TESSALY_MATRIX_KERNEL __attribute__((target_clones("fma", "default")))
#else
#define TESSALY_MATRIX_KERNEL
#endif

namespace matrixkernelsdetail
{
constexpr size_t kMatrixFloats = 16;

TESSALY_MATRIX_KERNEL void Multiply(const float* a, const float* b, float* out)
{
    float result[kMatrixFloats];
    for (int j = 0; j < 4; ++j)
    {
        const float* bColumn = b + 4 * j;
        for (int r = 0; r < 4; ++r)
        {
            float sum = a[r] * bColumn[0];
            sum = std::fma(a[4 + r], bColumn[1], sum);
            sum = std::fma(a[8 + r], bColumn[2], sum);
            sum = std::fma(a[12 + r], bColumn[3], sum);
            result[4 * j + r] = sum;
        }
    }
    std::memcpy(out, result, sizeof(result));
}
} // namespace matrixkernelsdetail

void CopyMatrix4x4(const float* source, float* destination)
{
    std::memmove(destination, source, matrixkernelsdetail::kMatrixFloats * sizeof(float));
}

void TransposeMatrix4x4(const float* source, float* destination)
{
    float result[matrixkernelsdetail::kMatrixFloats];
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            result[4 * c + r] = source[4 * r + c];
    }
    std::memcpy(destination, result, sizeof(result));
}

void MultiplyMatrices4x4(const float* a, const float* b, float* out)
{
    matrixkernelsdetail::Multiply(a, b, out);
}

void MultiplyMatrixArray4x4(const float* a, const float* b, float* out, size_t count)
{
    constexpr size_t n = matrixkernelsdetail::kMatrixFloats;
    for (size_t i = 0; i < count; ++i)
        matrixkernelsdetail::Multiply(a + i * n, b + i * n, out + i * n);
}

void MultiplyMatrixArrayWithBase4x4(const float* base, const float* a, const float* b, float* out, size_t count)
{
    constexpr size_t n = matrixkernelsdetail::kMatrixFloats;
    for (size_t i = 0; i < count; ++i)
    {
        float combined[n];
        matrixkernelsdetail::Multiply(base, a + i * n, combined);
        matrixkernelsdetail::Multiply(combined, b + i * n, out + i * n);
    }
}

#undef TESSALY_MATRIX_KERNEL
