#include "managed/engine/Mesh.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Debug.h"
#include "managed/engine/InternalCalls/MeshCalls.h"

ENGINE_CLASS(Mesh, TessalyEngine::Object) {}

namespace TessalyEngine
{
namespace
{
constexpr int32_t kUVSetCount = 4;

[[noreturn]] void RaiseArgument(const char* message)
{
    pravix::Throw(pravix::NewObject<pravix::ArgumentException>(pravix::Str(message)));
}
} // namespace

Mesh::Mesh()
{
    InternalCalls::MeshInternalCreate(this);
}

void Mesh::Clear(bool keepVertexLayout)
{
    InternalCalls::MeshClear(this, keepVertexLayout);
}

bool Mesh::GetCanAccess()
{
    return InternalCalls::MeshGetCanAccess(this);
}

template <class T>
pravix::Array<T>* Mesh::GetAllocArrayFromChannel(InternalShaderChannel channel, InternalVertexChannelType format,
                                                 int32_t dimension)
{
    if (!GetCanAccess())
    {
        InternalCalls::MeshPrintErrorCantAccessMesh(this, channel);
        return pravix::Array<T>::New(0);
    }
    if (!InternalCalls::MeshHasChannel(this, channel))
        return pravix::Array<T>::New(0);
    pravix::Object* values = InternalCalls::MeshGetAllocArrayFromChannelImpl(this, channel, format, dimension);
    return pravix::Cast<pravix::Array<T>>(values);
}

template <class T> pravix::Array<T>* Mesh::GetAllocArrayFromChannel(InternalShaderChannel channel)
{
    return GetAllocArrayFromChannel<T>(channel, kChannelTypeFloat, DefaultDimensionForChannel(channel));
}

void Mesh::SetArrayForChannel(InternalShaderChannel channel, InternalVertexChannelType format, int32_t dimension,
                              pravix::Object* values, int32_t count)
{
    if (!GetCanAccess())
    {
        InternalCalls::MeshPrintErrorCantAccessMesh(this, channel);
        return;
    }
    InternalCalls::MeshSetArrayForChannelImpl(this, channel, format, dimension, values, count);
}

template <class T> void Mesh::SetArrayForChannel(InternalShaderChannel channel, pravix::Array<T>* values)
{
    SetArrayForChannel(channel, kChannelTypeFloat, DefaultDimensionForChannel(channel), values, SafeLength(values));
}

template <class T>
void Mesh::SetListForChannel(InternalShaderChannel channel, InternalVertexChannelType format, int32_t dimension,
                             pravix::List<T>* values)
{
    SetArrayForChannel(channel, format, dimension, InternalCalls::MeshExtractArrayFromList(values), SafeLength(values));
}

template <class T> void Mesh::SetListForChannel(InternalShaderChannel channel, pravix::List<T>* values)
{
    SetListForChannel(channel, kChannelTypeFloat, DefaultDimensionForChannel(channel), values);
}

pravix::Array<Vector3>* Mesh::GetVertices()
{
    return GetAllocArrayFromChannel<Vector3>(kChannelVertex);
}

void Mesh::SetVertices(pravix::Array<Vector3>* vertices)
{
    SetArrayForChannel(kChannelVertex, vertices);
}

void Mesh::SetVertices(pravix::List<Vector3>* vertices)
{
    SetListForChannel(kChannelVertex, vertices);
}

pravix::Array<Vector3>* Mesh::GetNormals()
{
    return GetAllocArrayFromChannel<Vector3>(kChannelNormal);
}

void Mesh::SetNormals(pravix::Array<Vector3>* normals)
{
    SetArrayForChannel(kChannelNormal, normals);
}

void Mesh::SetNormals(pravix::List<Vector3>* normals)
{
    SetListForChannel(kChannelNormal, normals);
}

pravix::Array<Vector4>* Mesh::GetTangents()
{
    return GetAllocArrayFromChannel<Vector4>(kChannelTangent);
}

void Mesh::SetTangents(pravix::Array<Vector4>* tangents)
{
    SetArrayForChannel(kChannelTangent, tangents);
}

void Mesh::SetTangents(pravix::List<Vector4>* tangents)
{
    SetListForChannel(kChannelTangent, tangents);
}

pravix::Array<Vector2>* Mesh::GetUv()
{
    return GetAllocArrayFromChannel<Vector2>(kChannelTexCoord0);
}

void Mesh::SetUv(pravix::Array<Vector2>* uvs)
{
    SetArrayForChannel(kChannelTexCoord0, uvs);
}

pravix::Array<Vector2>* Mesh::GetUv2()
{
    return GetAllocArrayFromChannel<Vector2>(kChannelTexCoord1);
}

void Mesh::SetUVs(int32_t set, pravix::List<Vector2>* uvs)
{
    if (static_cast<uint32_t>(set) >= static_cast<uint32_t>(kUVSetCount))
    {
        Debug::WriteError(pravix::Str("The uv set passed to Mesh.SetUVs must be 0 to 3."));
        return;
    }
    SetListForChannel(GetUVChannel(set), kChannelTypeFloat, 2, uvs);
}

pravix::Array<Color32>* Mesh::GetColors32()
{
    return GetAllocArrayFromChannel<Color32>(kChannelColor, kChannelTypeColor, 1);
}

void Mesh::SetColors32(pravix::Array<Color32>* colors)
{
    SetArrayForChannel(kChannelColor, kChannelTypeColor, 1, colors, SafeLength(colors));
}

void Mesh::SetColors(pravix::List<Color32>* colors)
{
    SetListForChannel(kChannelColor, kChannelTypeColor, 1, colors);
}

bool Mesh::CheckCanAccessSubmesh(int32_t subMesh, bool errorAboutTriangles)
{
    if (!GetCanAccess())
    {
        InternalCalls::MeshPrintErrorCantAccessMeshForIndices(this);
        return false;
    }
    if (subMesh >= 0 && subMesh < GetSubMeshCount())
        return true;
    if (errorAboutTriangles)
        InternalCalls::MeshPrintErrorBadSubmeshIndexTriangles(this);
    else
        InternalCalls::MeshPrintErrorBadSubmeshIndexIndices(this);
    return false;
}

bool Mesh::SetTrianglesImpl(int32_t subMesh, pravix::Object* triangles, int32_t count, bool calculateBounds)
{
    return InternalCalls::MeshSetTrianglesImpl(this, subMesh, triangles, count, calculateBounds);
}

void Mesh::SetTriangles(pravix::Array<int32_t>* triangles)
{
    if (!GetCanAccess())
    {
        InternalCalls::MeshPrintErrorCantAccessMeshForIndices(this);
        return;
    }
    SetTrianglesImpl(-1, triangles, SafeLength(triangles));
}

void Mesh::SetTriangles(pravix::List<int32_t>* triangles, int32_t subMesh, bool calculateBounds)
{
    if (!CheckCanAccessSubmeshTriangles(subMesh))
        return;
    SetTrianglesImpl(subMesh, InternalCalls::MeshExtractArrayFromList(triangles), SafeLength(triangles),
                     calculateBounds);
}

pravix::Array<int32_t>* Mesh::GetIndices(int32_t subMesh)
{
    if (!CheckCanAccessSubmeshIndices(subMesh))
        return pravix::Array<int32_t>::New(0);
    return pravix::Cast<pravix::Array<int32_t>>(InternalCalls::MeshGetIndicesImpl(this, subMesh));
}

void Mesh::RecalculateBounds()
{
    InternalCalls::MeshRecalculateBounds(this);
}

int32_t Mesh::GetVertexCount()
{
    return InternalCalls::MeshGetVertexCount(this);
}

int32_t Mesh::GetSubMeshCount()
{
    return InternalCalls::MeshGetSubMeshCount(this);
}

void Mesh::MarkDynamic()
{
    InternalCalls::MeshMarkDynamic(this);
}

Mesh::InternalShaderChannel Mesh::GetUVChannel(int32_t set)
{
    if (static_cast<uint32_t>(set) >= static_cast<uint32_t>(kUVSetCount))
        RaiseArgument("uvIndex: the uv set must be 0 to 3.");
    return static_cast<InternalShaderChannel>(kChannelTexCoord0 + set);
}

int32_t Mesh::DefaultDimensionForChannel(InternalShaderChannel channel)
{
    switch (channel)
    {
    case kChannelVertex:
    case kChannelNormal:
        return 3;
    case kChannelColor:
    case kChannelTangent:
        return 4;
    case kChannelTexCoord0:
    case kChannelTexCoord1:
    case kChannelTexCoord2:
    case kChannelTexCoord3:
        return 2;
    }
    RaiseArgument("channel: not a mesh vertex channel.");
}
} // namespace TessalyEngine
