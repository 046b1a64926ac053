#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/BlobTransfer.h"

namespace kinetra
{
// The type a new value constant starts with.
inline constexpr uint32_t kDefaultValueConstantType = 10;

// One bound value: its identifier, its type and its index among the values of that type.
struct ValueConstant
{
    uint32_t m_ID = 0;
    uint32_t m_Type = kDefaultValueConstantType;
    uint32_t m_Index = 0;

    static constexpr size_t kMinimumStoredSize = 12;
    static const char* GetTypeString() { return "ValueConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};

struct ValueArrayConstant
{
    BlobArray<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ValueArray, "m_ValueArray");
    }
};

static_assert(sizeof(ValueArrayConstant) == 16);

// The first entry with the ID, or -1.
inline int32_t FindParameter(const ValueArrayConstant& constant, uint32_t id)
{
    for (uint32_t i = 0; i < constant.m_ValueArray.size(); ++i)
        if (constant.m_ValueArray[i].m_ID == id)
            return static_cast<int32_t>(i);
    return -1;
}
} // namespace kinetra
