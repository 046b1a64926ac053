#include "managed/engine/MeshFilter.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/MeshFilterCalls.h"
#include "managed/engine/Mesh.h"

ENGINE_CLASS(MeshFilter, TessalyEngine::Component) {}

namespace TessalyEngine
{
Mesh* MeshFilter::GetMesh()
{
    return pravix::Cast<Mesh>(InternalCalls::MeshFilterGetMesh(this));
}

void MeshFilter::SetMesh(Mesh* mesh)
{
    InternalCalls::MeshFilterSetMesh(this, mesh);
}
} // namespace TessalyEngine
