#pragma once
#include <cstdint>

// A 32-bit mask as the engine stores it (layer masks and the like): "BitField", version 2, holding
// "m_Bits". The transfer is a template over the backends of the serialization layer above the core.
struct BitField
{
    static constexpr int kVersion = 2;
    static constexpr uint32_t kBitsMetaFlags = 0x400001;

    uint32_t m_Bits = 0;

    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(kVersion);
        transfer.Transfer(m_Bits, "m_Bits", kBitsMetaFlags);
    }
};
