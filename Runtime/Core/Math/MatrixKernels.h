#pragma once
#include <cstddef>

// Kernels on 4×4 float matrices stored as 16 column-major floats (translation in the fourth column).
// Products are formed one output column at a time as
//   A.col0 × B[0][j], then fused multiply-adds of A.col1 × B[1][j], A.col2 × B[2][j], A.col3 × B[3][j],
// so every platform rounds them the same way. Outputs may alias inputs.

// The areas may overlap.
void CopyMatrix4x4(const float* source, float* destination);
void TransposeMatrix4x4(const float* source, float* destination);
void MultiplyMatrices4x4(const float* a, const float* b, float* out);
// out[i] = a[i] × b[i]; each array holds count matrices of 16 floats.
void MultiplyMatrixArray4x4(const float* a, const float* b, float* out, size_t count);
// out[i] = (base × a[i]) × b[i], as skinning combines a bind pose with each bone.
void MultiplyMatrixArrayWithBase4x4(const float* base, const float* a, const float* b, float* out, size_t count);
