#pragma once
#include <type_traits>

#include "Runtime/ParticleSystem/Values/MinMaxGradient.h"
#include "Runtime/ParticleSystem/Values/ParticleColor.h"
#include "Runtime/Transfer/GradientTransfer.h"
#include "Runtime/Transfer/TransferFunctions.h"

// Stored as "MinMaxGradient" version 2: the two gradients, the two colours as four floats each and the
// state, aligned to 4. Version 1 stored the colours packed in 32 bits, which the converting read takes
// as they are.
template <> struct SerializeTraits<MinMaxGradient>
{
    static constexpr int kVersion = 2;
    static const char* GetTypeString() { return "MinMaxGradient"; }
    template <class TransferFunction> static void Transfer(MinMaxGradient& value, TransferFunction& transfer)
    {
        if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
            return;
        else
        {
            transfer.SetFieldVersion(kVersion);
            transfer.Transfer(value.maxGradient, "maxGradient");
            transfer.Transfer(value.minGradient, "minGradient");
            bool packed = false;
            if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
                packed = transfer.IsStoredVersionAtMost(1);
            if (packed)
            {
                transfer.Transfer(value.minColor, "minColor");
                transfer.Transfer(value.maxColor, "maxColor");
            }
            else
            {
                TransferColorAsFloats(value.minColor, "minColor", transfer);
                TransferColorAsFloats(value.maxColor, "maxColor", transfer);
            }
            int16_t state = value.minMaxState;
            transfer.Transfer(state, "minMaxState");
            value.minMaxState = static_cast<MinMaxGradientState>(state);
            transfer.Align();
        }
    }

private:
    template <class TransferFunction>
    static void TransferColorAsFloats(ColorRGBA32& color, const char* name, TransferFunction& transfer)
    {
        ColorRGBAf stored(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
        transfer.Transfer(stored, name);
        color = ParticleColorToBytes(stored);
    }
};
