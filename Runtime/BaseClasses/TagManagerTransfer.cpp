#include <cstdio>
#include <utility>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TagManager.h"

namespace tagmanagertransferdetail
{
struct StoredSortingLayer
{
    EngineString name;
    uint32_t uniqueID = 0;

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(uniqueID, "uniqueID");
        transfer.Align();
    }
};

EngineString ToStored(const LabelledString& name)
{
    return EngineString(name.data(), name.size());
}

LabelledString FromStored(const EngineString& text)
{
    LabelledString name("", kMemString);
    name.assign(text.data(), text.size());
    return name;
}

std::vector<LabelledString> FromStored(const std::vector<EngineString>& texts)
{
    std::vector<LabelledString> names;
    names.reserve(texts.size());
    for (const EngineString& text : texts)
        names.push_back(FromStored(text));
    return names;
}

// The layer fields of version 1; present ones of the user layers are kept with their index.
void TransferLayerFields(SafeReadTransfer& transfer, std::vector<std::pair<uint32_t, LabelledString>>& userLayers)
{
    for (int layer = 0; layer < TagManager::kLayerCount; layer++)
    {
        char fieldName[64];
        std::snprintf(fieldName, sizeof(fieldName),
                      layer < TagManager::kBuiltinLayerCount ? "Builtin Layer %d" : "User Layer %d", layer);
        EngineString text;
        transfer.Transfer(text, fieldName);
        if (transfer.DidCloseField() && layer >= TagManager::kBuiltinLayerCount)
            userLayers.emplace_back(static_cast<uint32_t>(layer), FromStored(text));
    }
}
} // namespace tagmanagertransferdetail

template <class TransferFunction> void TagManager::Transfer(TransferFunction& transfer)
{
    using namespace tagmanagertransferdetail;
    transfer.SetFieldVersion(kTransferVersion);
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        std::vector<EngineString> tags;
        std::vector<EngineString> layers;
        std::vector<StoredSortingLayer> sortingLayers;
        // Writing stores the current names; the checked read starts from the current layer names.
        if constexpr (!kIsBinaryReadTransfer<TransferFunction>)
        {
            for (const LabelledString& name : m_LayerStrings)
                layers.push_back(ToStored(name));
        }
        if constexpr (std::is_same_v<TransferFunction, WriteTransfer>)
        {
            for (const LabelledString& name :
                 CollectStoredTags((transfer.GetFlags() & kTransferFileLocalReferences) != 0))
                tags.push_back(ToStored(name));
            for (const SortingLayerEntry& entry : m_SortingLayers)
                sortingLayers.push_back(StoredSortingLayer{ToStored(entry.name), entry.uniqueID});
        }

        bool storedAsLayerFields = false;
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
            storedAsLayerFields = transfer.IsStoredVersionAtMost(1);
        // A field counts only when the data has it; only the checked read can miss one.
        bool hasTags = true;
        bool hasLayers = !storedAsLayerFields;
        bool hasSortingLayers = true;
        std::vector<std::pair<uint32_t, LabelledString>> userLayers;

        transfer.Transfer(tags, "tags");
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            hasTags = transfer.DidCloseField();
            if (storedAsLayerFields)
                TransferLayerFields(transfer, userLayers);
        }
        if (!storedAsLayerFields)
        {
            transfer.Transfer(layers, "layers");
            if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
                hasLayers = transfer.DidCloseField();
        }
        transfer.Transfer(sortingLayers, "m_SortingLayers");
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
            hasSortingLayers = transfer.DidCloseField();

        if constexpr (kIsReadingTransfer<TransferFunction>)
        {
            const std::vector<LabelledString> tagNames = FromStored(tags);
            const std::vector<LabelledString> layerNames = FromStored(layers);
            std::vector<SortingLayerEntry> entries;
            entries.reserve(sortingLayers.size());
            for (const StoredSortingLayer& stored : sortingLayers)
                entries.push_back(SortingLayerEntry{FromStored(stored.name), stored.uniqueID});
            ApplyStoredNames(hasTags ? &tagNames : nullptr, hasLayers ? &layerNames : nullptr,
                             hasSortingLayers ? &entries : nullptr);
            for (const auto& [layer, name] : userLayers)
                RegisterDefaultLayer(layer, name);
        }
    }
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(TagManager)
