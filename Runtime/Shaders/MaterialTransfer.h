#pragma once
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Serialized/SerializedTagMap.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Transfer/TransferMap.h"

// The stored forms of the saved properties: names by their text, textures as references.
namespace materialtransfer
{
struct StoredPropertyName
{
    EngineString name;

    static const char* GetTypeString() { return "FastPropertyName"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(name, "name"); }
    // Registers a name first met here.
    int32_t Id() const
    {
        FastPropertyName id;
        id.AssignFromName(name.c_str());
        return id.index;
    }
};

struct TextureReference
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<Texture>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, instanceID);
    }
};

constexpr uint32_t kVectorMetaFlags = 0x200000;

struct StoredTexEnv
{
    TextureReference m_Texture;
    Vector2f m_Scale{1.0f, 1.0f};
    Vector2f m_Offset{0.0f, 0.0f};

    static const char* GetTypeString() { return "TessalyTexEnv"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_Scale, "m_Scale", kVectorMetaFlags);
        transfer.Transfer(m_Offset, "m_Offset", kVectorMetaFlags);
    }
    static StoredTexEnv From(const TessalyTexEnv& env)
    {
        return StoredTexEnv{{env.m_Texture}, env.m_Scale, env.m_Offset};
    }
    TessalyTexEnv ToEnv() const { return TessalyTexEnv{m_Scale, m_Offset, m_Texture.instanceID}; }
};

template <class Value> struct StoredPair
{
    static constexpr size_t kMinimumStoredSize = 8;
    StoredPropertyName first;
    Value second{};

    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};

template <class Value, class Stored, class ToStored>
std::vector<StoredPair<Stored>> ToStoredPairs(const std::vector<std::pair<int32_t, Value>>& sorted, ToStored toStored)
{
    std::vector<StoredPair<Stored>> pairs;
    pairs.reserve(sorted.size());
    for (const auto& [id, value] : sorted)
        pairs.push_back(StoredPair<Stored>{StoredPropertyName{FastPropertyName::NameOf(id)}, toStored(value)});
    return pairs;
}

// A name repeating in the stored order keeps its first value.
template <class Map, class Stored, class FromStored>
void FillFromStoredPairs(Map& map, const std::vector<StoredPair<Stored>>& pairs, FromStored fromStored)
{
    map.clear();
    for (const StoredPair<Stored>& pair : pairs)
        map.emplace(pair.first.Id(), fromStored(pair.second));
}

// The checked read walks the stored elements with one scratch pair, so a field an element lacks keeps
// the value of the element before. An absent map leaves the saved one as it is.
template <class Map, class Stored, class FromStored>
void SafeReadStoredMap(SafeReadTransfer& transfer, Map& map, const char* name, StoredPair<Stored> scratch,
                       FromStored fromStored)
{
    SafeReadTransfer::ConversionFunction conversion = nullptr;
    if (transfer.OpenField(name, "map", conversion, true) == 0)
        return;
    int32_t count = 0;
    if (transfer.OpenArrayField("Array", "Array", count))
    {
        map.clear();
        for (int32_t i = 0; i < count; ++i)
        {
            transfer.Transfer(scratch, "data");
            map.emplace(scratch.first.Id(), fromStored(scratch.second));
        }
        transfer.CloseArrayField();
    }
    transfer.CloseField();
}

inline float SameFloat(float value)
{
    return value;
}
inline ColorRGBAf SameColor(const ColorRGBAf& value)
{
    return value;
}
inline TessalyTexEnv EnvOf(const StoredTexEnv& stored)
{
    return stored.ToEnv();
}
} // namespace materialtransfer

template <class TransferFunction> void TessalyPropertySheet::Transfer(TransferFunction& transfer)
{
    using namespace materialtransfer;
    transfer.SetFieldVersion(kVersion);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        for (auto& [name, env] : m_TexEnvs)
        {
            TextureReference reference{env.m_Texture};
            transfer.Transfer(reference, "m_Texture");
            env.m_Texture = reference.instanceID;
        }
    }
    else if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        // The scratch float and colour start at zero: the stored data may lack an element's value.
        SafeReadStoredMap(transfer, m_TexEnvs, "m_TexEnvs", StoredPair<StoredTexEnv>{}, &EnvOf);
        SafeReadStoredMap(transfer, m_Floats, "m_Floats", StoredPair<float>{{}, 0.0f}, &SameFloat);
        SafeReadStoredMap(transfer, m_Colors, "m_Colors", StoredPair<ColorRGBAf>{{}, ColorRGBAf(0, 0, 0, 0)},
                          &SameColor);
    }
    else
    {
        std::vector<StoredPair<StoredTexEnv>> texEnvs;
        std::vector<StoredPair<float>> floats;
        std::vector<StoredPair<ColorRGBAf>> colors;
        if constexpr (!kIsReadingTransfer<TransferFunction>)
        {
            texEnvs = ToStoredPairs<TessalyTexEnv, StoredTexEnv>(GetSortedTexEnvs(), &StoredTexEnv::From);
            floats = ToStoredPairs<float, float>(GetSortedFloats(), &SameFloat);
            colors = ToStoredPairs<ColorRGBAf, ColorRGBAf>(GetSortedColors(), &SameColor);
        }
        TransferMap(transfer, texEnvs, "m_TexEnvs");
        TransferMap(transfer, floats, "m_Floats");
        TransferMap(transfer, colors, "m_Colors");
        if constexpr (kIsReadingTransfer<TransferFunction>)
        {
            FillFromStoredPairs(m_TexEnvs, texEnvs, &EnvOf);
            FillFromStoredPairs(m_Floats, floats, &SameFloat);
            FillFromStoredPairs(m_Colors, colors, &SameColor);
        }
    }
}

template <class TransferFunction> void Material::TransferTags(TransferFunction& transfer)
{
    std::vector<SerializedTagMap::StringPair> pairs;
    if constexpr (!kIsReadingTransfer<TransferFunction>)
    {
        std::map<EngineString, EngineString> byName;
        if (m_SharedData != nullptr)
            for (const SharedMaterialData::TagOverride& entry : m_SharedData->tagOverrides)
                byName.emplace(ShaderTagRegistry::GetName(entry.tag), ShaderTagRegistry::GetName(entry.value));
        for (const auto& [name, value] : byName)
            pairs.push_back(SerializedTagMap::StringPair{name, value});
    }
    TransferMap(transfer, pairs, "stringTagMap");
    if constexpr (kIsReadingTransfer<TransferFunction>)
    {
        std::vector<std::pair<EngineString, EngineString>> stored;
        stored.reserve(pairs.size());
        for (const SerializedTagMap::StringPair& pair : pairs)
            stored.emplace_back(pair.first, pair.second);
        StoreTagOverrides(stored);
    }
}

template <class TransferFunction> void Material::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kVersion);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        transfer.Transfer(m_Shader, "m_Shader");
        transfer.Transfer(m_SavedProperties, "m_SavedProperties");
        return;
    }
    else
    {
        if constexpr (std::is_same_v<TransferFunction, WriteTransfer>)
            PrepareSavedPropertiesForWrite();
        NamedObject::Transfer(transfer);
        transfer.Transfer(m_Shader, "m_Shader");
        transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
        transfer.Transfer(m_LightmapFlags, "m_LightmapFlags");
        transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
        TransferTags(transfer);
        transfer.Transfer(m_SavedProperties, "m_SavedProperties");
    }
}
