#pragma once

#include "Platform/Metal/Library.h"
#include "Platform/Metal/RenderPass.h"

namespace mtl
{
// A draw of one colour whose vertex function places its positions under a matrix it binds: each of its
// triangles (lists and strips; lines and points are recorded only) over the covered region, through the
// depth test. Both windings are drawn.
void RunTriangleDraw(const RenderPassDescriptor& pass, const DrawCommand& draw, const BufferArgument& matrix,
                     const float color[4]);
} // namespace mtl
