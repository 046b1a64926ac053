#pragma once
#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/GameCode/Behaviour.h"

template <class TransferFunction> void Behaviour::Transfer(TransferFunction& transfer)
{
    Tessaly::Component::Transfer(transfer);
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
        transfer.Align();
    }
}
