#pragma once
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"

// Every component class transfers these fields first, then its own. Copies made in memory leave the
// owner alone: the copy is attached by whoever made it.
template <class TransferFunction> void Tessaly::Component::Transfer(TransferFunction& transfer)
{
    if ((transfer.GetFlags() & kTransferCopyingInMemory) != 0)
        return;
    TransferObjectReference(transfer, m_GameObject, "m_GameObject", kComponentLinkMetaFlags);
}
