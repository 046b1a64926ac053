#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/LabelledString.h"

// Byte-wise order: a shorter name before a longer one that it prefixes.
struct LabelledStringLess
{
    bool operator()(const LabelledString& a, const LabelledString& b) const;
};

struct SortingLayerEntry
{
    LabelledString name;
    uint32_t uniqueID;
};

// Names the tags, the 32 layers and the sorting layers, and answers name <-> number lookups. The built-in
// tags (0-7) and layers (0-7) stay; the project's names come from the global managers file. Main thread.
class TagManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(TagManager)

public:
    static constexpr int kLayerCount = 32;
    static constexpr int kBuiltinLayerCount = 8;
    static constexpr uint32_t kFirstUserTag = 20000;
    static constexpr uint32_t kLastUserTag = 30000;

    TagManager(MemLabel label, ObjectCreationMode creationMode);
    ~TagManager() override;

    void ResetToDefaults() override;
    bool IsExcludedFlag() const override { return true; }

    void RegisterDefaultTag(uint32_t tag, const LabelledString& name);
    void RegisterDefaultLayer(uint32_t layer, const LabelledString& name);

    int32_t StringToTag(const char* name) const;
    const LabelledString& TagToString(uint32_t tag) const;
    int32_t StringToLayer(const char* name) const;
    const LabelledString& LayerToString(uint32_t layer) const;

    LabelledString SortingLayerNameFromID(uint32_t uniqueID) const;
    uint32_t SortingLayerIDFromName(const char* name) const;
    int32_t SortingLayerIndexFromID(uint32_t uniqueID) const;
    bool IsValidSortingLayerID(uint32_t uniqueID) const;
    const std::vector<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int32_t GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }

    // What reading the serialized fields installs. A null field was absent from the data and changes
    // nothing; "tags" get 20000 + their position, stored layers 0-7 are ignored.
    void ApplyStoredNames(const std::vector<LabelledString>* tags, const std::vector<LabelledString>* layers,
                          const std::vector<SortingLayerEntry>* sortingLayers);
    // The names written as "tags": numbers 20000 to 30000 in order; empty names left out on request.
    std::vector<LabelledString> CollectStoredTags(bool leaveOutEmpty) const;

    // Serialized (version 2): "tags" (vector of string), "layers" (32 strings), "m_SortingLayers".
    // Version 1 stored the layers as 32 fields "Builtin Layer %d" (0-7) and "User Layer %d" (8-31).
    static constexpr int kTransferVersion = 2;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

private:
    using NameToNumber = std::map<LabelledString, uint32_t, LabelledStringLess>;
    using NumberToName = std::map<uint32_t, LabelledString>;

    void ReportDuplicate(const char* prefix, const LabelledString& name, const char* suffix) const;
    void EnsureDefaultSortingLayer();

    NameToNumber m_TagNames;
    NumberToName m_TagNumbers;
    NameToNumber m_LayerNames;
    std::vector<LabelledString> m_LayerStrings;
    std::vector<SortingLayerEntry> m_SortingLayers;
    int32_t m_DefaultSortingLayerIndex = 0;
};

TagManager* TagManagerInstance();
