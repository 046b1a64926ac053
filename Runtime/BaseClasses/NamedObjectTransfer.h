#pragma once
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"

template <class TransferFunction> void NamedObject::Transfer(TransferFunction& transfer)
{
    TransferStoredName(transfer, GetName(), "m_Name", kMetaCompactForm,
                       [this](const char* text) { AssignStoredName(text); });
}
