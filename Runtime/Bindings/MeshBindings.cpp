#include "Runtime/Bindings/MeshBindings.h"

#include <cstdio>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ElementType.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace meshbindingdetail
{
Mesh& MeshReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<Mesh>(&self);
}

// The access reports name the mesh in their text and pass no object.
void ReportNamingMesh(const char* format, const Mesh& mesh)
{
    char message[512];
    std::snprintf(message, sizeof(message), format, mesh.GetName());
    ErrorString(message);
}

// Refuses a count the array cannot back, a null array holding none: the copy would read past the array's
// elements.
bool ArrayHoldsCount(const Mesh& mesh, const char* what, pravix::Object* values, int32_t count, int32_t elementSize)
{
    const int64_t available = values != nullptr ? int64_t(ManagedArrayLength(values)) *
                                                      ManagedArrayClassElementSize(ManagedObjectGetClass(values))
                                                : 0;
    if (count >= 0 && int64_t(count) * elementSize <= available)
        return true;
    char message[256];
    std::snprintf(message, sizeof(message),
                  "Mesh.%s: the count %d does not fit the supplied array; nothing was changed.", what, count);
    ErrorStringObject(message, mesh.GetInstanceID());
    return false;
}

const void* FirstElement(pravix::Object* values)
{
    return values != nullptr ? ManagedArrayElementAddress(values, 0, 0) : nullptr;
}

pravix::Object* NewValueArray(ManagedClassHandle elementClass, int32_t elementSize, uint32_t length)
{
    return static_cast<pravix::Object*>(NewManagedArray(elementClass, elementSize, length));
}

bool IsChannel(int32_t channel)
{
    return channel >= 0 && channel < kVertexChannelCount;
}
} // namespace meshbindingdetail

using namespace meshbindingdetail;

void MeshInternalCreate(pravix::Object* self)
{
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    mesh->ResetToDefaults();
    BindManagedObject(self, mesh);
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

void MeshClear(pravix::Object* self, bool keepVertexLayout)
{
    MeshReceiver(self).Clear(keepVertexLayout);
}

bool MeshGetCanAccess(pravix::Object* self)
{
    return MeshReceiver(self).IsReadable();
}

void MeshPrintErrorCantAccessMesh(pravix::Object* self, int32_t channel)
{
    const Mesh& mesh = MeshReceiver(self);
    char message[512];
    std::snprintf(message, sizeof(message), "Not allowed to access %s on mesh '%s'",
                  IsChannel(channel) ? VertexChannelName(channel) : "", mesh.GetName());
    ErrorString(message);
}

void MeshPrintErrorCantAccessMeshForIndices(pravix::Object* self)
{
    const Mesh& mesh = MeshReceiver(self);
    ReportNamingMesh("Not allowed to access triangles/indices on mesh '%s'", mesh);
}

void MeshPrintErrorBadSubmeshIndexTriangles(pravix::Object* self)
{
    const Object* mesh = ManagedObjectGetNative(self);
    ErrorStringObject("Failed getting triangles. Submesh index is out of bounds.",
                      mesh != nullptr ? mesh->GetInstanceID() : 0);
}

void MeshPrintErrorBadSubmeshIndexIndices(pravix::Object* self)
{
    const Object* mesh = ManagedObjectGetNative(self);
    ErrorStringObject("Failed getting indices. Submesh index is out of bounds.",
                      mesh != nullptr ? mesh->GetInstanceID() : 0);
}

void MeshSetArrayForChannelImpl(pravix::Object* self, int32_t channel, int32_t format, int32_t dimension,
                                pravix::Object* values, int32_t count)
{
    Mesh& mesh = MeshReceiver(self);
    if (!IsChannel(channel))
        return;
    int32_t elementSize = 0;
    if (channel == kVertexChannelPosition || channel == kVertexChannelNormal)
        elementSize = sizeof(Vector3f);
    else if (channel == kVertexChannelColor)
        elementSize = format != 0 ? sizeof(ColorRGBA32) : sizeof(ColorRGBAf);
    else if (channel == kVertexChannelTangent)
        elementSize = sizeof(Vector4f);
    else if (dimension >= 2 && dimension <= 4)
        elementSize = dimension * int32_t(sizeof(float));
    else
        return;
    if (!ArrayHoldsCount(mesh, VertexChannelName(channel), values, count, elementSize))
        return;

    const void* data = FirstElement(values);
    switch (channel)
    {
    case kVertexChannelPosition:
        mesh.SetVertices(static_cast<const Vector3f*>(data), size_t(count));
        break;
    case kVertexChannelNormal:
        mesh.SetNormals(static_cast<const Vector3f*>(data), size_t(count));
        break;
    case kVertexChannelColor:
        if (format != 0)
            mesh.SetColors32(static_cast<const ColorRGBA32*>(data), size_t(count));
        else
            mesh.SetColors(static_cast<const ColorRGBAf*>(data), size_t(count));
        break;
    case kVertexChannelTangent:
        mesh.SetTangents(static_cast<const Vector4f*>(data), size_t(count));
        break;
    default:
        mesh.SetUVs(channel - kVertexChannelTexCoord0, static_cast<const float*>(data), dimension, size_t(count));
        break;
    }
}

pravix::Object* MeshGetAllocArrayFromChannelImpl(pravix::Object* self, int32_t channel, int32_t format,
                                                 int32_t dimension)
{
    const Mesh& mesh = MeshReceiver(self);
    if (!IsChannel(channel))
        return nullptr;
    const EngineManagedTypeTable& types = GetEngineManagedTypeTable();
    const uint32_t vertexCount = mesh.GetVertexCount();
    pravix::Object* result = nullptr;
    if (channel == kVertexChannelColor)
    {
        if (format != 0)
        {
            result = NewValueArray(types.color32, sizeof(ColorRGBA32), vertexCount);
            mesh.GetColors32(static_cast<ColorRGBA32*>(ManagedArrayElementAddress(result, 0, 0)));
        }
        else
        {
            result = NewValueArray(types.color, sizeof(ColorRGBAf), vertexCount);
            mesh.GetColors(static_cast<ColorRGBAf*>(ManagedArrayElementAddress(result, 0, 0)));
        }
        return result;
    }
    ManagedClassHandle elementClass = dimension == 4   ? types.vector4
                                      : dimension == 3 ? types.vector3
                                      : dimension == 2 ? types.vector2
                                                       : nullptr;
    if (elementClass == nullptr)
        return nullptr;
    result = NewValueArray(elementClass, dimension * int32_t(sizeof(float)), vertexCount);
    mesh.CopyVertexChannel(channel, uint8_t(dimension), static_cast<float*>(ManagedArrayElementAddress(result, 0, 0)));
    return result;
}

bool MeshHasChannel(pravix::Object* self, int32_t channel)
{
    const Mesh& mesh = MeshReceiver(self);
    return IsChannel(channel) && mesh.HasChannel(channel);
}

pravix::Object* MeshExtractArrayFromList(pravix::Object* list)
{
    if (list == nullptr)
        return nullptr;
    dynamic_array<ManagedFieldHandle> fields;
    ManagedClassGetFields(ManagedObjectGetClass(list), fields);
    for (ManagedFieldHandle field : fields)
    {
        if ((ManagedFieldGetFlags(field) & pravix::kFieldStatic) == 0)
            return *reinterpret_cast<pravix::Object**>(reinterpret_cast<char*>(list) + ManagedFieldGetOffset(field));
    }
    return nullptr;
}

pravix::Object* MeshGetIndicesImpl(pravix::Object* self, int32_t subMesh)
{
    const Mesh& mesh = MeshReceiver(self);
    dynamic_array<int32_t> indices;
    mesh.GetIndices(indices, size_t(uint32_t(subMesh)));
    auto* result = pravix::Array<int32_t>::New(int64_t(indices.size()));
    for (size_t i = 0; i < indices.size(); i++)
        result->Data()[i] = indices[i];
    return result;
}

bool MeshSetTrianglesImpl(pravix::Object* self, int32_t subMesh, pravix::Object* indices, int32_t count,
                          bool calculateBounds)
{
    Mesh& mesh = MeshReceiver(self);
    // Null indices are the mesh's own report.
    if (indices != nullptr && !ArrayHoldsCount(mesh, "triangles", indices, count, sizeof(int32_t)))
        return false;
    const uint32_t flags =
        calculateBounds ? Mesh::kMarkCollisionDataDirty : Mesh::kMarkCollisionDataDirty | Mesh::kKeepSubMeshBounds;
    if (subMesh == -1)
    {
        // Checked before the sub-meshes go, so that refused indices leave the mesh as it was.
        if (!mesh.CanSetIndices(FirstElement(indices), uint32_t(count), kPrimitiveTriangles, flags))
            return false;
        mesh.SetSubMeshCount(1, true);
        subMesh = 0;
    }
    return mesh.SetIndices(FirstElement(indices), uint32_t(count), size_t(uint32_t(subMesh)), kPrimitiveTriangles,
                           flags);
}

void MeshRecalculateBounds(pravix::Object* self)
{
    Mesh& mesh = MeshReceiver(self);
    if (mesh.IsReadable())
        mesh.RecalculateBounds();
    else
        ReportNamingMesh("Not allowed to call RecalculateBounds() on mesh '%s'", mesh);
}

int32_t MeshGetVertexCount(pravix::Object* self)
{
    return int32_t(MeshReceiver(self).GetVertexCount());
}

int32_t MeshGetSubMeshCount(pravix::Object* self)
{
    return int32_t(MeshReceiver(self).SubMeshCount());
}

void MeshMarkDynamic(pravix::Object* self)
{
    Mesh& mesh = MeshReceiver(self);
    if (mesh.IsReadable())
        mesh.MarkDynamic();
}
