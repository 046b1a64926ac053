#pragma once
#include <cstdint>
#include <limits>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color32.h"
#include "managed/engine/Material.h"
#include "managed/engine/Mesh.h"
#include "managed/engine/MeshFilter.h"
#include "managed/engine/MeshRenderer.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Texture.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"
#include "managed/game/core/GameGenericList.h"

namespace Game
{
class KitePanel;

// The unit in which a panel hands the geometry of a run of widgets sharing material, texture and shader
// to the engine: a mesh on its own object with a generated material switched to the shader variant its
// panel's clipping needs. Pooled in play mode. Main thread only.
class UIDrawCall : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UIDrawCall, TessalyEngine::PravixBehaviour)
public:
    using RenderCallback = pravix::Delegate<void(TessalyEngine::Material*)>;
    using DrawCallList = GameGenericList<pravix::Ref<UIDrawCall>>;
    // Meshes index 16-bit vertices.
    static constexpr int32_t kVertexLimit = 65000;
    static constexpr int32_t kClipLevels = 4;

    UIDrawCall();

    static UIDrawCall* Acquire(KitePanel* panel, TessalyEngine::Material* material, TessalyEngine::Texture* texture,
                               TessalyEngine::Shader* shader)
    {
        return AcquireNamed(nullptr, panel, material, texture, shader);
    }
    static UIDrawCall* AcquireNamed(pravix::String* name, KitePanel* panel, TessalyEngine::Material* material,
                                    TessalyEngine::Texture* texture, TessalyEngine::Shader* shader);
    // A pooled draw call brought back, or a new one on an object of its own that survives scene loads.
    static UIDrawCall* CreateObject(pravix::String* name);
    // Pooled in play mode when it was active; destroyed outside play mode.
    static void Release(UIDrawCall* drawCall);
    static void DropAllActive();
    static void DisposePooled();
    static void DisposeAll();
    static int32_t CountForPanel(KitePanel* panel);
    // Two triangles per quad of four vertices, shared by every draw call with as many indices.
    static pravix::Array<int32_t>* GetIndexBuffer(int32_t vertexCount, int32_t indexCount);
    // The shader name with the endings and prefixes of the variants built here taken off.
    static pravix::String* BaseShaderName(pravix::String* name);

    // Builds or updates the mesh from the five lists, then empties them.
    void FillMesh(int32_t widgetCount);
    void SetBatchMaterial(TessalyEngine::Material* material);
    void SetBatchShader(TessalyEngine::Shader* shader);
    void SetBatchTexture(TessalyEngine::Texture* texture);
    TessalyEngine::Material* GetBatchMaterial() { return m_BaseMaterial.Get(); }
    TessalyEngine::Shader* GetBatchShader() { return m_Shader.Get(); }
    TessalyEngine::Texture* GetBatchTexture() { return m_MainTexture.Get(); }
    TessalyEngine::Material* GetGeneratedMaterial() { return m_GeneratedMaterial.Get(); }
    void SetRenderQueue(int32_t queue);
    int32_t GetRenderQueue() const { return m_RenderQueue; }
    int32_t EffectiveRenderQueue();
    int32_t GetSortingOrder();
    void SetSortingOrder(int32_t order);
    pravix::String* GetSortingLayerName();
    void SetSortingLayerName(pravix::String* name);
    TessalyEngine::Transform* OwnTransform();
    int32_t GetTriangleCount() { return m_Mesh ? m_TriangleCount : 0; }
    bool HasClipLevels() const { return m_ClipCount != 0; }
    bool IsLegacyClipped() const { return m_LegacyClip; }
    int32_t GetBatchWidgetCount() const { return m_BatchWidgetCount; }
    TessalyEngine::Mesh* GetMesh() { return m_Mesh.Get(); }

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, OnDestroy);
    PRAVIX_MESSAGE(void, OnWillRenderObject);

    static inline pravix::Ref<DrawCallList> activeList;
    static inline pravix::Ref<DrawCallList> pooledList;

    PRAVIX_FIELD(lowestDepth, pravix::kFieldPublic, int32_t) = std::numeric_limits<int32_t>::max();
    PRAVIX_FIELD(highestDepth, pravix::kFieldPublic, int32_t) = std::numeric_limits<int32_t>::min();
    PRAVIX_FIELD(ownerPanel, pravix::kFieldPublic, pravix::Ref<KitePanel>);
    PRAVIX_FIELD(panel, pravix::kFieldPublic, pravix::Ref<KitePanel>);
    PRAVIX_FIELD(clipTexture, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Texture>);
    // Mesh bounds are recalculated only when the arrays were reallocated or the draw call comes back from
    // the pool.
    PRAVIX_FIELD(boundsFrozen, pravix::kFieldPublic, bool) = false;
    pravix::Ref<GameGenericList<TessalyEngine::Vector3>> vertices;
    pravix::Ref<GameGenericList<TessalyEngine::Vector3>> normals;
    pravix::Ref<GameGenericList<TessalyEngine::Vector4>> tangents;
    pravix::Ref<GameGenericList<TessalyEngine::Vector2>> textureCoordinates;
    pravix::Ref<GameGenericList<TessalyEngine::Color32>> colours;
    // Set by the panel when a widget of the batch changed.
    bool needsRefill = false;
    pravix::Ref<RenderCallback> renderCallback;

private:
    static DrawCallList* Active();
    static DrawCallList* Pooled();
    void BuildMaterial();
    TessalyEngine::Material* RenewMaterial();
    void RefreshMaterial();
    void ApplyClipping();
    void SetClipLevel(int32_t level, TessalyEngine::Vector4 range, TessalyEngine::Vector2 softness, float angle);
    void ClearFilterMesh();
    void SetMeshArrays(bool trimmed);

    int32_t m_BatchWidgetCount = 0;
    pravix::Ref<TessalyEngine::Material> m_BaseMaterial;
    pravix::Ref<TessalyEngine::Texture> m_MainTexture;
    pravix::Ref<TessalyEngine::Shader> m_Shader;
    int32_t m_ClipCount = 0;
    pravix::Ref<TessalyEngine::Transform> m_OwnTransform;
    pravix::Ref<TessalyEngine::Mesh> m_Mesh;
    pravix::Ref<TessalyEngine::MeshFilter> m_Filter;
    pravix::Ref<TessalyEngine::MeshRenderer> m_Renderer;
    // The name last given to SetSortingLayerName, the renderer it went to and the layer it left it on.
    pravix::Ref<pravix::String> m_SortingLayerName;
    pravix::Ref<TessalyEngine::MeshRenderer> m_SortingLayerRenderer;
    int32_t m_SortingLayerID = 0;
    pravix::Ref<TessalyEngine::Material> m_GeneratedMaterial;
    pravix::Ref<pravix::Array<int32_t>> m_Indices;
    bool m_RebuildMaterial = true;
    bool m_LegacyClip = false;
    int32_t m_RenderQueue = 3000;
    int32_t m_TriangleCount = 0;
    bool m_TextureClip = false;
    // A draw call brought back from the pool still has the bounds of what it drew before.
    bool m_BoundsFromEarlierUse = false;
};
} // namespace Game
