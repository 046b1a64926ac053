#pragma once
#include <type_traits>

#include "Runtime/ParticleSystem/Values/MinMaxCurve.h"
#include "Runtime/Transfer/AnimationCurveTransfer.h"
#include "Runtime/Transfer/TransferFunctions.h"

// Stored as "MinMaxCurve": scalar, the two curves and the state, aligned to 4. The optimized forms are
// caches and never stored; every read rebuilds them.
template <> struct SerializeTraits<MinMaxCurve>
{
    static const char* GetTypeString() { return "MinMaxCurve"; }
    template <class TransferFunction> static void Transfer(MinMaxCurve& value, TransferFunction& transfer)
    {
        if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
            return;
        else
        {
            transfer.Transfer(value.scalar, "scalar");
            transfer.Transfer(value.maxCurve, "maxCurve");
            transfer.Transfer(value.minCurve, "minCurve");
            int16_t state = value.minMaxState;
            transfer.Transfer(state, "minMaxState");
            value.minMaxState = static_cast<MinMaxCurveState>(state);
            transfer.Align();
            if constexpr (std::is_same_v<TransferFunction, ReadTransfer> ||
                          std::is_same_v<TransferFunction, ReadSwappedTransfer> ||
                          std::is_same_v<TransferFunction, SafeReadTransfer>)
                value.BuildOptimized();
        }
    }
};
