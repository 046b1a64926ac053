#pragma once
#include <type_traits>
#include <vector>

#include "Runtime/Transfer/TypeTreeTransfer.h"

// A map as it is stored: a count, then "pair" elements ("first", "second") — a vector under the type
// name "map". The elements are kept as a vector of pairs in stored order; only the type tree names the
// container differently.
template <class Element, class TransferFunction>
void TransferMap(TransferFunction& transfer, std::vector<Element>& elements, const char* name)
{
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        transfer.OpenField(name, "map", &elements, kNoMetaFlags);
        transfer.OpenArrayField("Array", "Array", nullptr, kNoMetaFlags);
        Element element;
        transfer.Transfer(element, "data");
        transfer.CloseArrayField();
        transfer.CloseField();
    }
    else
    {
        transfer.Transfer(elements, name);
    }
}
