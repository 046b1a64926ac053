#pragma once
#include <cstdint>

// Triangles of a strip of 16-bit indices, without the degenerate ones that join runs. The triangle at
// position k is (i[k], i[k+1], i[k+2]).
std::uint32_t CountStripTriangles(const std::uint16_t* indices, std::uint32_t count);
// Writes 3 indices per counted triangle, in strip order, flipping odd positions so that every triangle
// keeps the winding of the first; out must hold 3 × CountStripTriangles(indices, count).
void StripToTriangleList(const std::uint16_t* indices, std::uint32_t count, std::uint16_t* out);
