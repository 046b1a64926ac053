#include "Runtime/Settings/PreloadData.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

namespace preloaddatadetail
{
// The global managers' loader reads the preload list through this, from below the resources classes.
void AssetInstanceIDsOf(Object& preloadData, dynamic_array<int32_t>& instanceIDs)
{
    static_cast<PreloadData&>(preloadData).GetAssetInstanceIDs(instanceIDs);
}

void RegisterPreloadListReader()
{
    SetPreloadAssetInstanceIDsFunction(&AssetInstanceIDsOf);
}

void UnregisterPreloadListReader()
{
    SetPreloadAssetInstanceIDsFunction(nullptr);
}
} // namespace preloaddatadetail

ClassTypeRecord PreloadData::s_TypeRecord;

void PreloadData::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<PreloadData>(&NamedObject::s_TypeRecord, kClassID, "PreloadData", "", false);
    registration.staticInitialize = &preloaddatadetail::RegisterPreloadListReader;
    registration.staticCleanup = &preloaddatadetail::UnregisterPreloadListReader;
    GetTypeRegistry().RegisterClass(registration);
}

PreloadData::PreloadData(MemLabel label, ObjectCreationMode creationMode)
    : NamedObject(label, creationMode), m_Assets(label)
{
}

template <class TransferFunction> void PreloadData::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        transfer.Transfer(m_Dependencies, "m_Dependencies");
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(PreloadData)

void PreloadData::GetAssetInstanceIDs(dynamic_array<int32_t>& instanceIDs) const
{
    instanceIDs.resize(m_Assets.size(), true);
    for (size_t i = 0; i < m_Assets.size(); i++)
        instanceIDs[i] = m_Assets[i].GetInstanceID();
}
