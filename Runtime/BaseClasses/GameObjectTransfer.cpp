#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"

namespace gameobjecttransferdetail
{
// The stored entry of versions 4 and lower: an old class number, then the component.
struct StoredComponentPair
{
    int32_t first = 0;
    PPtr<Tessaly::Component> second;

    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};
} // namespace gameobjecttransferdetail

template <class TransferFunction> void ComponentPair::Transfer(TransferFunction& transfer)
{
    TransferObjectReference(transfer, component, "component", kNoMetaFlags);
    if constexpr (kIsReadingTransfer<TransferFunction> || std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        runtimeTypeIndex = component != nullptr ? component->GetRuntimeTypeIndex() : 0;
}

// The old pairs are read whatever the in-memory option says; components that resolve to nothing are
// left out.
void GameObject::TransferStoredComponentPairs(SafeReadTransfer& transfer)
{
    dynamic_array<gameobjecttransferdetail::StoredComponentPair> pairs(kMemTempAlloc);
    transfer.Transfer(pairs, "m_Component", kComponentLinkMetaFlags);
    if (!m_Components.reserve(m_Components.size() + pairs.size()))
        return;
    for (const gameobjecttransferdetail::StoredComponentPair& pair : pairs)
    {
        Tessaly::Component* component =
            ResolveTransferredReference<Tessaly::Component>(pair.second.GetInstanceID(), transfer.GetFlags());
        if (component != nullptr)
            m_Components.push_back(ComponentPair{component->GetRuntimeTypeIndex(), component});
    }
}

template <class TransferFunction> void GameObject::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kTransferVersion);
    bool storedAsPairs = false;
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        storedAsPairs = transfer.IsStoredVersionAtMost(4);
        if (storedAsPairs)
            TransferStoredComponentPairs(transfer);
    }
    if (!storedAsPairs && (transfer.GetFlags() & kTransferCopyingInMemory) == 0)
        transfer.Transfer(m_Components, "m_Component", kComponentLinkMetaFlags);
    transfer.Transfer(m_Layer, "m_Layer");
    TransferStoredName(transfer, GetName(), "m_Name", kNoMetaFlags,
                       [this](const char* text) { m_Name.Assign(text, kMemString); });
    transfer.Transfer(m_Tag, "m_Tag");
    TransferByteAsBool(transfer, m_IsActive, "m_IsActive");
    // Persistent game objects stored before version 4 are active.
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.IsStoredVersionAtMost(3) && IsPersistent())
            m_IsActive = 1;
    }
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(GameObject)
