#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/GfxDevice/FastPropertyName.h"

// Field forms the serialized shader types share.

// A 32-bit member stored as one signed byte: sign-extended on read, the low byte written.
template <class TransferFunction> void TransferSignedByte(TransferFunction& transfer, int32_t& value, const char* name)
{
    int8_t stored = static_cast<int8_t>(value);
    transfer.Transfer(stored, name);
    if constexpr (kIsReadingTransfer<TransferFunction>)
        value = stored;
}

// A property name id stored as its text, in a "FastPropertyName" struct with one "name" string.
struct PropertyNameField
{
    static constexpr const char* kUnsetName = "<noninit>";

    FastPropertyName& id;

    static const char* GetTypeString() { return "FastPropertyName"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        EngineString text(kUnsetName);
        if constexpr (!kIsReadingTransfer<TransferFunction>)
            text = FastPropertyName::NameOf(id.index);
        transfer.Transfer(text, "name");
        // The unset text, and a converting read that found no "name", leave the id as it was.
        if constexpr (kIsReadingTransfer<TransferFunction>)
        {
            if (text != kUnsetName)
                id.AssignFromName(text.c_str());
        }
    }
};

template <class TransferFunction>
void TransferPropertyName(TransferFunction& transfer, FastPropertyName& id, const char* name)
{
    PropertyNameField field{id};
    transfer.Transfer(field, name);
}
