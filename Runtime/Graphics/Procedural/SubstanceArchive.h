#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"

struct SubstanceArchiveData;

// A package of procedural graphs as an asset: its name and the package bytes, which procedural
// materials link their graphs from.
class SubstanceArchive : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(SubstanceArchive)

public:
    static constexpr int32_t kClassID = 184;

    SubstanceArchive(MemLabel label, ObjectCreationMode creationMode);
    ~SubstanceArchive() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    const std::vector<uint8_t>& GetPackageData() const { return m_PackageData; }
    void SetPackageData(std::vector<uint8_t> data) { m_PackageData = std::move(data); }
    // The run-time data of the package, made from its bytes on first use; the archive holds one
    // reference.
    SubstanceArchiveData* GetArchiveData();

private:
    std::vector<uint8_t> m_PackageData;
    SubstanceArchiveData* m_ArchiveData = nullptr;
};
