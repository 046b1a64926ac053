#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Runtime/Serialize/Transfer/TransferFunctions.h"

// A std::vector stored as "vector" (a count, then the elements), for elements that dynamic_array
// cannot hold, such as strings. Wraps the vector for the length of one transfer call.
template <class Element>
struct StoredVector
{
    // Every element used here takes at least a 32-bit count or value in the data.
    static constexpr size_t kMinimumStoredElementSize = 4;

    std::vector<Element>& elements;

    static const char* GetTypeString() { return "vector"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        {
            transfer.OpenArrayField("Array", "Array", nullptr, kNoMetaFlags);
            Element element{};
            transfer.Transfer(element, "data");
            transfer.CloseArrayField();
        }
        else if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            int32_t count = static_cast<int32_t>(elements.size());
            if (!transfer.OpenArrayField("Array", "Array", count))
                return;
            elements.resize(static_cast<size_t>(count));
            for (Element& element : elements)
                transfer.Transfer(element, "data");
            transfer.CloseArrayField();
        }
        else if constexpr (std::is_same_v<TransferFunction, WriteTransfer>)
        {
            int32_t count = static_cast<int32_t>(elements.size());
            transfer.Transfer(count, "size");
            for (Element& element : elements)
                transfer.Transfer(element, "data");
        }
        else if constexpr (std::is_same_v<TransferFunction, ReadTransfer> || std::is_same_v<TransferFunction, ReadSwappedTransfer>)
        {
            int32_t count = 0;
            transfer.Transfer(count, "size");
            BlockCacheReader& reader = transfer.GetCachedReader();
            if (!reader.CheckStoredCount(count, kMinimumStoredElementSize, reader.GetPosition()))
                count = 0;
            elements.resize(static_cast<size_t>(count));
            for (Element& element : elements)
                transfer.Transfer(element, "data");
        }
        else
        {
            for (Element& element : elements)
                transfer.Transfer(element, "data");
        }
    }
};
