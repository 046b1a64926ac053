#include "managed/engine/MeshFilter.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/MeshFilterCalls.h"
#include "managed/engine/Mesh.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::MeshFilter, TessalyEngine::Component, "TessalyEngine.dll", "TessalyEngine",
                    "MeshFilter")
{
}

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
