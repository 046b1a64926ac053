#include "Runtime/Graphics/Procedural/SubstanceArchive.h"

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Math/ValueTransfers.h"

ClassTypeRecord SubstanceArchive::s_TypeRecord;

void SubstanceArchive::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<SubstanceArchive>(&NamedObject::s_TypeRecord, kClassID, "SubstanceArchive", "", false));
}

SubstanceArchive::SubstanceArchive(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode)
{
}

template <class TransferFunction> void SubstanceArchive::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    TransferAlignedByteArray(transfer, m_PackageData, "m_PackageData", 0);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(SubstanceArchive)
