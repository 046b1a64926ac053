#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"

// The 128-bit identity of a network-instantiable prefab, stored as "GUID"; ordered word by word, "data[0]"
// first.
struct NetworkAssetGUID
{
    uint32_t data[4] = {};

    static const char* GetTypeString() { return "GUID"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data[0], "data[0]");
        transfer.Transfer(data[1], "data[1]");
        transfer.Transfer(data[2], "data[2]");
        transfer.Transfer(data[3], "data[3]");
    }
    bool operator<(const NetworkAssetGUID& other) const
    {
        for (int i = 0; i < 4; ++i)
            if (data[i] != other.data[i])
                return data[i] < other.data[i];
        return false;
    }
    bool operator==(const NetworkAssetGUID& other) const { return !(*this < other) && !(other < *this); }
};

// One stored "m_AssetToPrefab" entry.
struct NetworkAssetEntry
{
    NetworkAssetGUID first;
    PPtr<GameObject> second;

    // Four words and a reference's file and path identifiers.
    static constexpr size_t kMinimumStoredSize = 16 + 4 + 8;

    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};
