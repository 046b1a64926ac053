#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"

// The list of objects that a scene or an asset file needs loaded first, and the asset bundles they
// depend on; an asset file holds it at local identifier 1. Main thread.
class PreloadData : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(PreloadData)

public:
    static constexpr int32_t kClassID = 150;

    PreloadData(MemLabel label, ObjectCreationMode creationMode);

    bool IsExcludedFlag() const override { return true; }

    // Stored: "m_Name", "m_Assets", "m_Dependencies".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // The instance ids of the assets, the array sized to the list first.
    void GetAssetInstanceIDs(dynamic_array<int32_t>& instanceIDs) const;

    dynamic_array<PPtr<Object>> m_Assets;
    std::vector<EngineString> m_Dependencies;
};
