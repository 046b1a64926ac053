#pragma once
#include "Platform/Pravix/Object.h"

// The native side of TessalyEngine.MeshFilter's mesh. Both calls raise the empty null-reference exception
// for a null or destroyed receiver.

// The filter's own copy of its mesh, made on first request.
pravix::Object* MeshFilterGetMesh(pravix::Object* self);
// A null or destroyed mesh clears the filter's mesh.
void MeshFilterSetMesh(pravix::Object* self, pravix::Object* mesh);
