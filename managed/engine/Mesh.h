#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/Color32.h"
#include "managed/engine/Object.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"

namespace TessalyEngine
{
// TessalyEngine.Mesh: whole-channel access to a mesh's vertices, indices and counts. The access checks
// happen here: a mesh scripts may not read logs the native report and reads empty, and writes nothing.
// Arrays returned are new; lists given are read through their backing array and count, never copied.
class Mesh : public Object
{
    PRAVIX_OBJECT(Mesh, Object)
public:
    // TessalyEngine.Mesh/InternalShaderChannel.
    enum InternalShaderChannel : int32_t
    {
        kChannelVertex = 0,
        kChannelNormal = 1,
        kChannelColor = 2,
        kChannelTexCoord0 = 3,
        kChannelTexCoord1 = 4,
        kChannelTexCoord2 = 5,
        kChannelTexCoord3 = 6,
        kChannelTangent = 7,
    };
    // TessalyEngine.Mesh/InternalVertexChannelType.
    enum InternalVertexChannelType : int32_t
    {
        kChannelTypeFloat = 0,
        kChannelTypeColor = 2,
    };

    Mesh();

    // Keeps the vertex layout.
    void Clear() { Clear(true); }
    void Clear(bool keepVertexLayout);
    bool GetCanAccess();

    pravix::Array<Vector3>* GetVertices();
    void SetVertices(pravix::Array<Vector3>* vertices);
    void SetVertices(pravix::List<Vector3>* vertices);
    pravix::Array<Vector3>* GetNormals();
    void SetNormals(pravix::Array<Vector3>* normals);
    void SetNormals(pravix::List<Vector3>* normals);
    pravix::Array<Vector4>* GetTangents();
    void SetTangents(pravix::Array<Vector4>* tangents);
    void SetTangents(pravix::List<Vector4>* tangents);
    pravix::Array<Vector2>* GetUv();
    void SetUv(pravix::Array<Vector2>* uvs);
    pravix::Array<Vector2>* GetUv2();
    // Sets 0 to 3; another set logs an error and changes nothing.
    void SetUVs(int32_t set, pravix::List<Vector2>* uvs);
    pravix::Array<Color32>* GetColors32();
    void SetColors32(pravix::Array<Color32>* colors);
    void SetColors(pravix::List<Color32>* colors);

    // Replaces the whole mesh's triangles with one sub-mesh.
    void SetTriangles(pravix::Array<int32_t>* triangles);
    void SetTriangles(pravix::List<int32_t>* triangles, int32_t subMesh, bool calculateBounds = true);
    // Empty after a report for a sub-mesh the mesh does not have.
    pravix::Array<int32_t>* GetIndices(int32_t subMesh);

    void RecalculateBounds();
    int32_t GetVertexCount();
    int32_t GetSubMeshCount();
    void MarkDynamic();

private:
    template <class T>
    pravix::Array<T>* GetAllocArrayFromChannel(InternalShaderChannel channel, InternalVertexChannelType format,
                                               int32_t dimension);
    template <class T> pravix::Array<T>* GetAllocArrayFromChannel(InternalShaderChannel channel);
    void SetArrayForChannel(InternalShaderChannel channel, InternalVertexChannelType format, int32_t dimension,
                            pravix::Object* values, int32_t count);
    template <class T> void SetArrayForChannel(InternalShaderChannel channel, pravix::Array<T>* values);
    template <class T>
    void SetListForChannel(InternalShaderChannel channel, InternalVertexChannelType format, int32_t dimension,
                           pravix::List<T>* values);
    template <class T> void SetListForChannel(InternalShaderChannel channel, pravix::List<T>* values);

    bool CheckCanAccessSubmesh(int32_t subMesh, bool errorAboutTriangles);
    bool CheckCanAccessSubmeshTriangles(int32_t subMesh) { return CheckCanAccessSubmesh(subMesh, true); }
    bool CheckCanAccessSubmeshIndices(int32_t subMesh) { return CheckCanAccessSubmesh(subMesh, false); }
    bool SetTrianglesImpl(int32_t subMesh, pravix::Object* triangles, int32_t count, bool calculateBounds = true);

    // System.ArgumentException outside 0 to 3.
    static InternalShaderChannel GetUVChannel(int32_t set);
    // System.ArgumentException for a value that is no channel.
    static int32_t DefaultDimensionForChannel(InternalShaderChannel channel);
    static int32_t SafeLength(pravix::ArrayBase* values) { return values != nullptr ? values->Length() : 0; }
    template <class T> static int32_t SafeLength(pravix::List<T>* values)
    {
        return values != nullptr ? values->Count() : 0;
    }
};
} // namespace TessalyEngine
