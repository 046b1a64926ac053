#include "Runtime/Graphics/Procedural/SubstanceArchive.h"

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Math/ValueTransfers.h"
#include "Runtime/Graphics/Procedural/SubstanceRecords.h"

ClassTypeRecord SubstanceArchive::s_TypeRecord;

void SubstanceArchive::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<SubstanceArchive>(&NamedObject::s_TypeRecord, kClassID, "SubstanceArchive", "", false));
}

SubstanceArchive::SubstanceArchive(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode)
{
}

SubstanceArchive::~SubstanceArchive()
{
    if (m_ArchiveData != nullptr)
        m_ArchiveData->Release();
}

SubstanceArchiveData* SubstanceArchive::GetArchiveData()
{
    if (m_ArchiveData == nullptr)
    {
        m_ArchiveData = new SubstanceArchiveData();
        m_ArchiveData->assembly = m_PackageData;
    }
    return m_ArchiveData;
}

template <class TransferFunction> void SubstanceArchive::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    TransferAlignedByteArray(transfer, m_PackageData, "m_PackageData", 0);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(SubstanceArchive)
