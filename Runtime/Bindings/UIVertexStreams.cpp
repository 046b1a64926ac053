#include "Runtime/Bindings/UIVertexStreams.h"

#include <cstdint>
#include <initializer_list>

#include "Platform/Pravix/List.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/TextRenderingManagedTypeTable.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "managed/engine/UIVertex.h"

namespace uivertexstreamsdetail
{
using TessalyEngine::UIVertex;

// The three fields of a managed generic list that the streams read and write.
struct ListFields
{
    void* header[2];
    ManagedObjectPtr items;
    int32_t count;
    int32_t version;
};
static_assert(sizeof(ListFields) == sizeof(pravix::List<int32_t>) && sizeof(ListFields) == 32);

ListFields& Fields(pravix::Object* list)
{
    return *reinterpret_cast<ListFields*>(list);
}

void RequireLists(std::initializer_list<pravix::Object*> lists)
{
    for (pravix::Object* list : lists)
        if (list == nullptr)
            RaiseManagedArgumentException("A vertex stream list is null.");
}

// The list's elements 0 .. n - 1, its backing array grown to exactly n when it is shorter.
template <class T> T* ElementsFor(pravix::Object* list, ManagedClassHandle elementClass, int32_t n)
{
    ListFields& fields = Fields(list);
    if (fields.items == nullptr || ManagedArrayLength(fields.items) < n)
        fields.items = NewManagedArray(elementClass, sizeof(T), n);
    return n > 0 ? static_cast<T*>(ManagedArrayElementAddress(fields.items, 0, sizeof(T))) : nullptr;
}

void Filled(pravix::Object* list, int32_t n)
{
    ListFields& fields = Fields(list);
    fields.count = n;
    fields.version++;
}

template <class T, class Field>
void FillFromVertices(pravix::Object* list, ManagedClassHandle elementClass, const UIVertex* vertices, int32_t n,
                      Field field)
{
    T* out = ElementsFor<T>(list, elementClass, n);
    for (int32_t i = 0; i < n; i++)
        out[i] = vertices[i].*field;
    Filled(list, n);
}

template <class T> const T* ElementsOf(pravix::Object* list)
{
    const ListFields& fields = Fields(list);
    return fields.count > 0 ? static_cast<const T*>(ManagedArrayElementAddress(fields.items, 0, sizeof(T))) : nullptr;
}

const UIVertex* VerticesOf(pravix::Object* list, int32_t& n)
{
    n = Fields(list).count;
    return ElementsOf<UIVertex>(list);
}
} // namespace uivertexstreamsdetail

using namespace uivertexstreamsdetail;

void CanvasRendererSplitUIVertexStreamsInternal(pravix::Object* vertices, pravix::Object* positions,
                                                pravix::Object* colors, pravix::Object* uv0s, pravix::Object* uv1s,
                                                pravix::Object* normals, pravix::Object* tangents)
{
    RequireLists({vertices, positions, colors, uv0s, uv1s, normals, tangents});
    int32_t n = 0;
    const UIVertex* source = VerticesOf(vertices, n);
    const EngineManagedTypeTable& table = GetEngineManagedTypeTable();
    FillFromVertices<TessalyEngine::Vector3>(positions, table.vector3, source, n, &UIVertex::position);
    FillFromVertices<TessalyEngine::Vector3>(normals, table.vector3, source, n, &UIVertex::normal);
    FillFromVertices<TessalyEngine::Color32>(colors, table.color32, source, n, &UIVertex::color);
    FillFromVertices<TessalyEngine::Vector2>(uv0s, table.vector2, source, n, &UIVertex::uv0);
    FillFromVertices<TessalyEngine::Vector2>(uv1s, table.vector2, source, n, &UIVertex::uv1);
    FillFromVertices<TessalyEngine::Vector4>(tangents, table.vector4, source, n, &UIVertex::tangent);
}

void CanvasRendererSplitIndicesStreamsInternal(pravix::Object* vertices, pravix::Object* indices)
{
    RequireLists({vertices, indices});
    const int32_t n = Fields(vertices).count;
    int32_t* out = ElementsFor<int32_t>(indices, ScriptingManagerInstance()->GetCommonClasses().int32, n);
    for (int32_t i = 0; i < n; i++)
        out[i] = i;
    Filled(indices, n);
}

void CanvasRendererCreateUIVertexStreamInternal(pravix::Object* vertices, pravix::Object* positions,
                                                pravix::Object* colors, pravix::Object* uv0s, pravix::Object* uv1s,
                                                pravix::Object* normals, pravix::Object* tangents,
                                                pravix::Object* indices)
{
    RequireLists({vertices, positions, colors, uv0s, uv1s, normals, tangents, indices});
    int32_t limit = INT32_MAX;
    for (pravix::Object* attribute : {positions, colors, uv0s, uv1s, normals, tangents})
        limit = Fields(attribute).count < limit ? Fields(attribute).count : limit;
    const int32_t n = Fields(indices).count;
    const int32_t* order = ElementsOf<int32_t>(indices);
    for (int32_t j = 0; j < n; j++)
        if (order[j] < 0 || order[j] >= limit)
            RaiseManagedArgumentException("Index %d at %d lies outside an attribute list of %d elements.", order[j], j,
                                          limit);

    const auto* position = ElementsOf<TessalyEngine::Vector3>(positions);
    const auto* normal = ElementsOf<TessalyEngine::Vector3>(normals);
    const auto* color = ElementsOf<TessalyEngine::Color32>(colors);
    const auto* uv0 = ElementsOf<TessalyEngine::Vector2>(uv0s);
    const auto* uv1 = ElementsOf<TessalyEngine::Vector2>(uv1s);
    const auto* tangent = ElementsOf<TessalyEngine::Vector4>(tangents);
    UIVertex* out = ElementsFor<UIVertex>(vertices, GetTextRenderingManagedTypeTable().uiVertex, n);
    for (int32_t j = 0; j < n; j++)
    {
        const int32_t e = order[j];
        out[j] = UIVertex{position[e], normal[e], color[e], uv0[e], uv1[e], tangent[e]};
    }
    Filled(vertices, n);
}
