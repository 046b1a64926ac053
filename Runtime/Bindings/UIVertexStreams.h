#pragma once

#include "Platform/Pravix/Object.h"

// The vertex-stream calls of TessalyEngine.CanvasRenderer, on managed generic lists (typed as plain
// objects). Each list is filled in place: a backing array shorter than the result is replaced by one of
// exactly the result's length, longer ones are kept with their tails untouched, the count is set and
// the version advanced. Every list must be given, and every index of the build must lie inside each
// attribute list's count; otherwise ArgumentException is raised before anything is written.

// (vertices, positions, colours, uv0s, uv1s, normals, tangents)
void CanvasRendererSplitUIVertexStreamsInternal(pravix::Object* vertices, pravix::Object* positions,
                                                pravix::Object* colors, pravix::Object* uv0s, pravix::Object* uv1s,
                                                pravix::Object* normals, pravix::Object* tangents);
// The identity indices 0 .. n - 1 of the n vertices.
void CanvasRendererSplitIndicesStreamsInternal(pravix::Object* vertices, pravix::Object* indices);
// (vertices out, positions, colours, uv0s, uv1s, normals, tangents, indices): vertex j from element
// indices[j] of every attribute list.
void CanvasRendererCreateUIVertexStreamInternal(pravix::Object* vertices, pravix::Object* positions,
                                                pravix::Object* colors, pravix::Object* uv0s, pravix::Object* uv1s,
                                                pravix::Object* normals, pravix::Object* tangents,
                                                pravix::Object* indices);
