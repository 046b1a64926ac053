#include "managed/game/uitoolkit/widgets/UIDrawCall.h"

#include <cmath>
#include <string>
#include <string_view>

#include "Platform/Pravix/StringView.h"
#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

GAME_CLASS(UIDrawCall, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Internal/Draw Call");
}

namespace Game
{
using TessalyEngine::Color32;
using TessalyEngine::Material;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

namespace
{
// The shader names of the toolkit's variants: "<base> <levels>" clips softly through that many panels,
// "Veiled/" marks a variant nobody picks by hand, the suffixes name the mask and legacy single-level clips.
const char* const kDefaultShader = "Kite/Plain";
const char* const kRenamedFrom = "Kite/Unlit/";
const char* const kRenamedTo = "Kite/";
const char16_t* const kVeiledPrefix = u"Veiled/";
constexpr int32_t kVeiledPrefixLength = 7;
const char* const kLegacyClipSuffix = " (Legacy Clip)";
const char* const kTextureClipSuffix = " (Mask Clip)";
const char* const kGeneratedPrefix = "[Kite] ";
const char* const kMeshName = "[Kite] Mesh";
const char* const kClipTextureProperty = "_KiteClipMask";
const char* const kLegacySharpnessProperty = "_KiteClipHardness";
const char* const kClipRangeProperties[UIDrawCall::kClipLevels] = {"_KiteClipBox0", "_KiteClipBox1", "_KiteClipBox2",
                                                                   "_KiteClipBox3"};
const char* const kClipArgumentProperties[UIDrawCall::kClipLevels] = {"_KiteClipEdge0", "_KiteClipEdge1",
                                                                      "_KiteClipEdge2", "_KiteClipEdge3"};
// Not saved and not editable, for the generated material; not saved, for the mesh.
const auto kGeneratedMaterialFlags =
    static_cast<TessalyEngine::HideFlags>(TessalyEngine::kDontSaveInEditor | TessalyEngine::kNotEditable |
                                          TessalyEngine::kDontSaveInBuild | TessalyEngine::kDontUnloadUnusedAsset);
const auto kGeneratedMeshFlags = static_cast<TessalyEngine::HideFlags>(
    TessalyEngine::kDontSaveInEditor | TessalyEngine::kDontSaveInBuild | TessalyEngine::kDontUnloadUnusedAsset);
constexpr int32_t kIndexCacheSize = 10;

int32_t s_ClipRangeIds[UIDrawCall::kClipLevels];
int32_t s_ClipArgumentIds[UIDrawCall::kClipLevels];
bool s_PropertyIdsLooked = false;

pravix::Ref<GameGenericList<pravix::Ref<pravix::Array<int32_t>>>>& IndexCache()
{
    static pravix::Ref<GameGenericList<pravix::Ref<pravix::Array<int32_t>>>> cache;
    return cache;
}

pravix::String* Text(const std::string& text)
{
    return pravix::String::FromUTF8(text.c_str());
}

std::u16string ReplaceAll(std::u16string text, std::u16string_view from, std::u16string_view to)
{
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::u16string Utf16(const char* text)
{
    return std::u16string(pravix::String::FromUTF8(text)->View());
}

TessalyEngine::Shader* FindShader(const std::u16string& name)
{
    return TessalyEngine::Shader::Find(pravix::String::FromUTF16(name));
}

template <class T> pravix::Array<T>* TrimmedOrNull(GameGenericList<T>* list)
{
    return list->count == 0 ? nullptr : list->ToArray().Get();
}
} // namespace

UIDrawCall::UIDrawCall()
    : vertices(pravix::New<GameGenericList<Vector3>>()), normals(pravix::New<GameGenericList<Vector3>>()),
      tangents(pravix::New<GameGenericList<Vector4>>()), textureCoordinates(pravix::New<GameGenericList<Vector2>>()),
      colours(pravix::New<GameGenericList<Color32>>())
{
}

UIDrawCall::DrawCallList* UIDrawCall::Active()
{
    if (!activeList)
        activeList = pravix::New<DrawCallList>();
    return activeList.Get();
}

UIDrawCall::DrawCallList* UIDrawCall::Pooled()
{
    if (!pooledList)
        pooledList = pravix::New<DrawCallList>();
    return pooledList.Get();
}

UIDrawCall* UIDrawCall::AcquireNamed(pravix::String* name, KitePanel* owner, Material* material,
                                     TessalyEngine::Texture* texture, TessalyEngine::Shader* shader)
{
    UIDrawCall* drawCall = CreateObject(name);
    drawCall->GetGameObject()->SetLayer(owner->GetCachedGameObject()->GetLayer());
    drawCall->SetBatchMaterial(material);
    drawCall->SetBatchTexture(texture);
    drawCall->SetBatchShader(shader);
    drawCall->SetRenderQueue(owner->startingRenderQueue);
    drawCall->SetSortingOrder(owner->sortingOrder);
    drawCall->ownerPanel = owner;
    return drawCall;
}

UIDrawCall* UIDrawCall::CreateObject(pravix::String* name)
{
    DrawCallList* pooled = Pooled();
    while (pooled->count > 0)
    {
        UIDrawCall* reused = pooled->GetAt(pooled->count - 1).Get();
        pooled->RemoveAt(pooled->count - 1);
        if (!TessalyEngine::Object::IsAlive(reused))
            continue;
        Active()->Add(reused);
        if (name != nullptr)
            reused->GetGameObject()->SetName(name);
        KiteTools::SetActiveSelf(reused->GetGameObject(), true);
        return reused;
    }
    auto* gameObject = pravix::New<TessalyEngine::GameObject>(name).Get();
    TessalyEngine::Object::DontDestroyOnLoad(gameObject);
    UIDrawCall* created = gameObject->AddComponent<UIDrawCall>();
    Active()->Add(created);
    return created;
}

void UIDrawCall::Release(UIDrawCall* drawCall)
{
    if (!TessalyEngine::Object::IsAlive(drawCall))
        return;
    drawCall->renderCallback = nullptr;
    const bool wasActive = Active()->Remove(drawCall);
    if (TessalyEngine::Application::GetIsPlaying())
    {
        if (!wasActive)
            return;
        KiteTools::SetActiveSelf(drawCall->GetGameObject(), false);
        Pooled()->Add(drawCall);
        return;
    }
    KiteTools::DestroyNow(drawCall->GetGameObject());
}

void UIDrawCall::DropAllActive()
{
    DrawCallList* active = Active();
    const bool playing = TessalyEngine::Application::GetIsPlaying();
    for (int32_t i = active->count - 1; i >= 0; --i)
    {
        UIDrawCall* drawCall = active->GetAt(i).Get();
        if (!TessalyEngine::Object::IsAlive(drawCall))
            continue;
        if (playing)
            KiteTools::SetActiveSelf(drawCall->GetGameObject(), false);
        else
            KiteTools::DestroyNow(drawCall->GetGameObject());
    }
    active->Clear();
}

void UIDrawCall::DisposePooled()
{
    DrawCallList* pooled = Pooled();
    for (int32_t i = pooled->count - 1; i >= 0; --i)
    {
        UIDrawCall* drawCall = pooled->GetAt(i).Get();
        if (TessalyEngine::Object::IsAlive(drawCall))
            KiteTools::DestroyNow(drawCall->GetGameObject());
    }
    pooled->Clear();
}

void UIDrawCall::DisposeAll()
{
    DropAllActive();
    DisposePooled();
}

int32_t UIDrawCall::CountForPanel(KitePanel* owner)
{
    DrawCallList* active = Active();
    int32_t count = 0;
    for (int32_t i = 0; i < active->count; ++i)
    {
        if (active->GetAt(i)->ownerPanel.Get() == owner)
            ++count;
    }
    return count;
}

pravix::Array<int32_t>* UIDrawCall::GetIndexBuffer(int32_t vertexCount, int32_t indexCount)
{
    auto& cache = IndexCache();
    if (!cache)
        cache = pravix::New<GameGenericList<pravix::Ref<pravix::Array<int32_t>>>>();
    for (int32_t i = 0; i < cache->count; ++i)
    {
        pravix::Array<int32_t>* indices = cache->GetAt(i).Get();
        if (indices->Length() == indexCount)
            return indices;
    }
    auto* indices = pravix::Array<int32_t>::New(indexCount);
    int32_t* out = indices->Data();
    int32_t at = 0;
    for (int32_t i = 0; i < vertexCount && at + 6 <= indexCount; i += 4)
    {
        out[at++] = i;
        out[at++] = i + 1;
        out[at++] = i + 2;
        out[at++] = i + 2;
        out[at++] = i + 3;
        out[at++] = i;
    }
    if (cache->count > kIndexCacheSize)
        cache->RemoveAt(0);
    cache->Add(indices);
    return indices;
}

pravix::String* UIDrawCall::BaseShaderName(pravix::String* name)
{
    std::u16string text = ReplaceAll(std::u16string(name->View()), Utf16(kRenamedFrom), Utf16(kRenamedTo));
    if (text.size() > 2 && text[text.size() - 2] == u' ' && text.back() >= u'1' && text.back() <= u'9')
        text.resize(text.size() - 2);
    if (text.compare(0, kVeiledPrefixLength, kVeiledPrefix) == 0)
        text.erase(0, kVeiledPrefixLength);
    text = ReplaceAll(text, Utf16(kLegacyClipSuffix), u"");
    text = ReplaceAll(text, Utf16(kTextureClipSuffix), u"");
    return pravix::String::FromUTF16(text);
}

void UIDrawCall::SetBatchMaterial(Material* material)
{
    if (m_BaseMaterial.Get() == material)
        return;
    m_BaseMaterial = material;
    m_RebuildMaterial = true;
}

void UIDrawCall::SetBatchShader(TessalyEngine::Shader* shader)
{
    if (m_Shader.Get() == shader)
        return;
    m_Shader = shader;
    m_RebuildMaterial = true;
}

void UIDrawCall::SetBatchTexture(TessalyEngine::Texture* texture)
{
    m_MainTexture = texture;
    if (m_GeneratedMaterial)
        m_GeneratedMaterial->SetMainTexture(texture);
}

void UIDrawCall::SetRenderQueue(int32_t queue)
{
    if (queue == m_RenderQueue)
        return;
    m_RenderQueue = queue;
    if (m_GeneratedMaterial)
        m_GeneratedMaterial->SetRenderQueue(queue);
}

int32_t UIDrawCall::EffectiveRenderQueue()
{
    return m_GeneratedMaterial ? m_GeneratedMaterial->GetRenderQueue() : m_RenderQueue;
}

int32_t UIDrawCall::GetSortingOrder()
{
    return m_Renderer ? m_Renderer->GetSortingOrder() : 0;
}

void UIDrawCall::SetSortingOrder(int32_t order)
{
    if (m_Renderer && m_Renderer->GetSortingOrder() != order)
        m_Renderer->SetSortingOrder(order);
}

pravix::String* UIDrawCall::GetSortingLayerName()
{
    return m_Renderer ? m_Renderer->GetSortingLayerName() : nullptr;
}

void UIDrawCall::SetSortingLayerName(pravix::String* name)
{
    if (!m_Renderer)
        return;
    // Reading the renderer's name makes a string, and the panel sets its name every frame: the same name
    // object on the same renderer still at the layer it was left on has nothing to change.
    if (m_Renderer.Get() == m_SortingLayerRenderer.Get() && name == m_SortingLayerName.Get() &&
        m_Renderer->GetSortingLayerID() == m_SortingLayerID)
        return;
    pravix::String* current = m_Renderer->GetSortingLayerName();
    const bool same = current == name || (current != nullptr && name != nullptr && current->View() == name->View());
    if (!same)
        m_Renderer->SetSortingLayerName(name);
    m_SortingLayerName = name;
    m_SortingLayerRenderer = m_Renderer;
    m_SortingLayerID = m_Renderer->GetSortingLayerID();
}

TessalyEngine::Transform* UIDrawCall::OwnTransform()
{
    if (!m_OwnTransform)
        m_OwnTransform = GetTransform();
    return m_OwnTransform.Get();
}

void UIDrawCall::BuildMaterial()
{
    m_TextureClip = false;
    m_LegacyClip = false;
    m_ClipCount = panel ? panel->GetClipCount() : 0;

    pravix::String* sourceName = m_Shader ? m_Shader->GetName()
                                 : (m_BaseMaterial && m_BaseMaterial->GetShader())
                                     ? m_BaseMaterial->GetShader()->GetName()
                                     : Text(kDefaultShader);
    const std::u16string name(BaseShaderName(sourceName)->View());
    TessalyEngine::Shader* found = nullptr;
    if (panel && panel->clipping == KitePanel::kTextureMask)
    {
        m_TextureClip = true;
        found = FindShader(kVeiledPrefix + name + Utf16(kTextureClipSuffix));
    }
    else if (m_ClipCount > 0)
    {
        const std::u16string levels = u" " + Utf16(std::to_string(m_ClipCount).c_str());
        found = FindShader(kVeiledPrefix + name + levels);
        if (found == nullptr)
            found = FindShader(name + levels);
        if (found == nullptr && m_ClipCount == 1)
        {
            m_LegacyClip = true;
            found = FindShader(name + Utf16(kLegacyClipSuffix));
        }
    }
    else
    {
        found = FindShader(name);
    }
    if (found == nullptr)
        found = TessalyEngine::Shader::Find(Text(kDefaultShader));
    SetBatchShader(found);

    if (m_BaseMaterial)
    {
        auto* material = pravix::New<Material>(m_BaseMaterial.Get()).Get();
        material->SetName(pravix::String::Concat(Text(kGeneratedPrefix), m_BaseMaterial->GetName()));
        material->SetHideFlags(kGeneratedMaterialFlags);
        material->CopyPropertiesFromMaterial(m_BaseMaterial.Get());
        if (auto* keywords = m_BaseMaterial->GetShaderKeywords())
        {
            for (const pravix::Ref<pravix::String>& keyword : *keywords)
                material->EnableKeyword(keyword.Get());
        }
        if (found != nullptr)
            material->SetShader(found);
        else if (m_ClipCount != 0)
            TessalyEngine::Debug::WriteError(Text(std::string(pravix::String::FromUTF16(name)->ToUTF8()) +
                                                  ": no variant clips through " + std::to_string(m_ClipCount) +
                                                  " panels"));
        m_GeneratedMaterial = material;
        return;
    }
    // With neither a base material nor any shader there is nothing to build from; the draw call stays
    // without a material until one of them appears.
    if (found == nullptr)
    {
        TessalyEngine::Debug::WriteError(
            Text("No shader " + std::string(pravix::String::FromUTF16(name)->ToUTF8()) + " to draw widgets with"));
        return;
    }
    auto* material = pravix::New<Material>(found).Get();
    material->SetName(pravix::String::Concat(Text(kGeneratedPrefix), found->GetName()));
    material->SetHideFlags(kGeneratedMaterialFlags);
    m_GeneratedMaterial = material;
}

Material* UIDrawCall::RenewMaterial()
{
    if (m_GeneratedMaterial)
        KiteTools::DestroyNow(m_GeneratedMaterial.Get());
    m_GeneratedMaterial = nullptr;
    BuildMaterial();
    if (!m_GeneratedMaterial)
        return nullptr;
    m_GeneratedMaterial->SetRenderQueue(m_RenderQueue);
    if (m_MainTexture)
        m_GeneratedMaterial->SetMainTexture(m_MainTexture.Get());
    if (m_Renderer)
        m_Renderer->SetSharedMaterials(pravix::Array<pravix::Ref<Material>>::From({m_GeneratedMaterial}));
    return m_GeneratedMaterial.Get();
}

void UIDrawCall::RefreshMaterial()
{
    if (!panel)
        return;
    if (m_RebuildMaterial || !m_GeneratedMaterial || m_ClipCount != panel->GetClipCount() ||
        m_TextureClip != (panel->clipping == KitePanel::kTextureMask))
    {
        RenewMaterial();
        m_RebuildMaterial = false;
    }
    else if (m_Renderer && m_Renderer->GetSharedMaterial() != m_GeneratedMaterial.Get())
    {
        m_Renderer->SetSharedMaterials(pravix::Array<pravix::Ref<Material>>::From({m_GeneratedMaterial}));
    }
}

void UIDrawCall::ClearFilterMesh()
{
    // The only mesh a draw call puts on its filter is its own.
    if (m_Mesh && GetComponent<TessalyEngine::MeshFilter>() != nullptr)
        m_Mesh->Clear();
}

void UIDrawCall::SetMeshArrays(bool trimmed)
{
    if (trimmed)
    {
        m_Mesh->SetVertices(TrimmedOrNull(vertices.Get()));
        m_Mesh->SetUv(TrimmedOrNull(textureCoordinates.Get()));
        m_Mesh->SetColors32(TrimmedOrNull(colours.Get()));
        m_Mesh->SetNormals(TrimmedOrNull(normals.Get()));
        m_Mesh->SetTangents(TrimmedOrNull(tangents.Get()));
        return;
    }
    m_Mesh->SetVertices(vertices->items.Get());
    m_Mesh->SetUv(textureCoordinates->items.Get());
    m_Mesh->SetColors32(colours->items.Get());
    m_Mesh->SetNormals(normals->items.Get());
    m_Mesh->SetTangents(tangents->items.Get());
}

void UIDrawCall::FillMesh(int32_t widgetCount)
{
    m_BatchWidgetCount = widgetCount;
    const int32_t n = vertices->count;
    if (n <= 0 || textureCoordinates->count != n || colours->count != n || n % 4 != 0)
    {
        ClearFilterMesh();
        TessalyEngine::Debug::WriteError(
            Text("A widget batch needs four vertices a quad, each with a texture coordinate and a colour; got " +
                 std::to_string(n) + " vertices"));
    }
    else
    {
        m_Filter = GetComponent<TessalyEngine::MeshFilter>();
        if (!m_Filter)
            m_Filter = GetGameObject()->AddComponent<TessalyEngine::MeshFilter>();
        if (n >= kVertexLimit)
        {
            m_TriangleCount = 0;
            ClearFilterMesh();
            TessalyEngine::Debug::WriteError(Text("One draw call cannot hold " + std::to_string(n) +
                                                  " vertices; spread the widgets over more panels"));
        }
        else
        {
            const int32_t indexCount = (n >> 1) * 3;
            bool setIndices = !m_Indices || m_Indices->Length() != indexCount;
            if (!m_Mesh)
            {
                m_Mesh = pravix::New<TessalyEngine::Mesh>();
                m_Mesh->SetHideFlags(kGeneratedMeshFlags);
                m_Mesh->SetName(m_BaseMaterial
                                    ? pravix::String::Concat(Text(kGeneratedPrefix), m_BaseMaterial->GetName())
                                    : Text(kMeshName));
                m_Mesh->MarkDynamic();
                setIndices = true;
            }
            const int32_t capacity = vertices->items->Length();
            auto differs = [capacity](auto& list) { return list->items && list->items->Length() != capacity; };
            bool trim = !textureCoordinates->items || textureCoordinates->items->Length() != capacity ||
                        !colours->items || colours->items->Length() != capacity || differs(normals) ||
                        differs(tangents);
            if (!trim && ownerPanel && ownerPanel->renderQueueMode != KitePanel::kAutomaticQueues)
                trim = m_Mesh->GetVertexCount() != capacity;
            if (!trim)
                trim = 2 * n < capacity;
            m_TriangleCount = n >> 1;
            if (trim || capacity > kVertexLimit)
            {
                if (trim || m_Mesh->GetVertexCount() != n)
                {
                    m_Mesh->Clear();
                    setIndices = true;
                }
                SetMeshArrays(true);
            }
            else
            {
                if (m_Mesh->GetVertexCount() != capacity)
                {
                    m_Mesh->Clear();
                    setIndices = true;
                }
                SetMeshArrays(false);
            }
            if (setIndices)
            {
                m_Indices = GetIndexBuffer(n, indexCount);
                m_Mesh->SetTriangles(m_Indices.Get());
            }
            if (trim || !boundsFrozen || m_BoundsFromEarlierUse)
                m_Mesh->RecalculateBounds();
            m_BoundsFromEarlierUse = false;
            m_Filter->SetMesh(m_Mesh.Get());
        }
        m_Renderer = GetComponent<TessalyEngine::MeshRenderer>();
        if (!m_Renderer)
            m_Renderer = GetGameObject()->AddComponent<TessalyEngine::MeshRenderer>();
        RefreshMaterial();
    }
    vertices->Clear();
    textureCoordinates->Clear();
    colours->Clear();
    normals->Clear();
    tangents->Clear();
}

void UIDrawCall::Awake()
{
    if (s_PropertyIdsLooked)
        return;
    s_PropertyIdsLooked = true;
    for (int32_t level = 0; level < kClipLevels; ++level)
    {
        s_ClipRangeIds[level] = TessalyEngine::Shader::PropertyToID(Text(kClipRangeProperties[level]));
        s_ClipArgumentIds[level] = TessalyEngine::Shader::PropertyToID(Text(kClipArgumentProperties[level]));
    }
}

void UIDrawCall::OnEnable()
{
    m_RebuildMaterial = true;
    m_BoundsFromEarlierUse = true;
}

void UIDrawCall::OnDisable()
{
    lowestDepth = std::numeric_limits<int32_t>::max();
    highestDepth = std::numeric_limits<int32_t>::min();
    ownerPanel = nullptr;
    panel = nullptr;
    clipTexture = nullptr;
    m_BaseMaterial = nullptr;
    m_MainTexture = nullptr;
    if (m_Renderer)
        m_Renderer->SetSharedMaterials(pravix::Array<pravix::Ref<Material>>::New(0));
    if (m_GeneratedMaterial)
        KiteTools::DestroyNow(m_GeneratedMaterial.Get());
    m_GeneratedMaterial = nullptr;
}

void UIDrawCall::OnDestroy()
{
    if (m_Mesh)
        KiteTools::DestroyNow(m_Mesh.Get());
    m_Mesh = nullptr;
}

void UIDrawCall::OnWillRenderObject()
{
    ApplyClipping();
}

void UIDrawCall::ApplyClipping()
{
    RefreshMaterial();
    if (renderCallback)
        renderCallback->Invoke(m_GeneratedMaterial ? m_GeneratedMaterial.Get() : m_BaseMaterial.Get());
    if (!m_GeneratedMaterial || m_ClipCount == 0)
        return;
    if (m_TextureClip)
    {
        const Vector4 r = panel->GetDrawCallClipRange();
        m_GeneratedMaterial->SetVector(s_ClipRangeIds[0], Vector4(-r.x / r.z, -r.y / r.w, 1.0f / r.z, 1.0f / r.w));
        m_GeneratedMaterial->SetTexture(Text(kClipTextureProperty), clipTexture.Get());
        return;
    }
    if (!m_LegacyClip)
    {
        int32_t level = 0;
        const Vector3 panelPosition = panel->GetCachedTransform()->GetPosition();
        const Vector3 panelAngles = panel->GetCachedTransform()->GetRotation().GetEulerAngles();
        for (KitePanel* p = panel.Get(); p != nullptr; p = p->GetParentPanel())
        {
            if (!p->HasClipping())
                continue;
            Vector4 range = p->GetDrawCallClipRange();
            float angle = 0.0f;
            if (p != panel.Get())
            {
                const Vector3 o = p->GetCachedTransform()->InverseTransformPoint(panelPosition);
                range.x -= o.x;
                range.y -= o.y;
                const Vector3 own = p->GetCachedTransform()->GetRotation().GetEulerAngles();
                const Vector3 d(KiteMath::WrapAngle(own.x - panelAngles.x), KiteMath::WrapAngle(own.y - panelAngles.y),
                                KiteMath::WrapAngle(own.z - panelAngles.z));
                if (std::fabs(d.x) > 0.001f || std::fabs(d.y) > 0.001f)
                    TessalyEngine::Debug::WriteWarning(Text("A clipping panel turned about x or y clips the panels "
                                                            "below it wrongly; only its turn about z is applied"),
                                                       panel.Get());
                angle = d.z;
            }
            SetClipLevel(level, range, p->clipSoftness, angle);
            ++level;
        }
        return;
    }
    const Vector4 r = panel->GetDrawCallClipRange();
    const Vector2 softness = panel->clipSoftness;
    m_GeneratedMaterial->SetMainTextureOffset(Vector2(-r.x / r.z, -r.y / r.w));
    m_GeneratedMaterial->SetMainTextureScale(Vector2(1.0f / r.z, 1.0f / r.w));
    const Vector2 sharpness(softness.x > 0.0f ? r.z / softness.x : 1000.0f,
                            softness.y > 0.0f ? r.w / softness.y : 1000.0f);
    m_GeneratedMaterial->SetVector(Text(kLegacySharpnessProperty), Vector4(sharpness.x, sharpness.y, 0.0f, 0.0f));
}

void UIDrawCall::SetClipLevel(int32_t level, Vector4 range, Vector2 softness, float angle)
{
    if (level >= kClipLevels)
        return;
    const Vector2 sharpness(softness.x > 0.0f ? range.z / softness.x : 1000.0f,
                            softness.y > 0.0f ? range.w / softness.y : 1000.0f);
    m_GeneratedMaterial->SetVector(s_ClipRangeIds[level],
                                   Vector4(-range.x / range.z, -range.y / range.w, 1.0f / range.z, 1.0f / range.w));
    const float a = angle * -0.017453292f;
    m_GeneratedMaterial->SetVector(s_ClipArgumentIds[level],
                                   Vector4(sharpness.x, sharpness.y, std::sin(a), std::cos(a)));
}
} // namespace Game
