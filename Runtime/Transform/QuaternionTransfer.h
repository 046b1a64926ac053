#pragma once
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Transfer/SerializeTraits.h"

// Stored as "Quaternionf" with "x", "y", "z", "w" floats; a converting read keeps missing components.
template <> struct SerializeTraits<Quaternionf>
{
    static const char* GetTypeString() { return "Quaternionf"; }
    template <class TransferFunction> static void Transfer(Quaternionf& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
        transfer.Transfer(value.w, "w");
    }
};
