#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Mesh.h"
#include "managed/ui/geometry/VertexHelper.h"

namespace TessalyEngine::UI
{
// A component that rewrites its graphic's geometry before it is drawn.
class IMeshModifier : public pravix::Interface
{
    PRAVIX_INTERFACE(IMeshModifier)
public:
    [[deprecated("use IMeshModifier.ModifyMesh (VertexHelper verts) instead")]] virtual void ModifyMesh(Mesh* mesh) = 0;
    virtual void ModifyMesh(VertexHelper* helper) = 0;
};
} // namespace TessalyEngine::UI
