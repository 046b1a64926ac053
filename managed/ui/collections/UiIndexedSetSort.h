#pragma once
#include <algorithm>
#include <cstdint>

#include "managed/ui/collections/UiIndexedSet.h"

namespace TessalyEngine::UI
{
template <class T> void UiIndexedSet<T>::Sort(Comparison comparison)
{
    const int32_t count = Count();
    if (count > 1)
    {
        T* data = m_Items->Items()->Data();
        std::sort(data, data + count, [comparison](const T& a, const T& b) { return comparison(a, b) < 0; });
    }
    for (int32_t i = 0; i < count; i++)
        m_Positions->Set((*m_Items)[i], i);
}
} // namespace TessalyEngine::UI
