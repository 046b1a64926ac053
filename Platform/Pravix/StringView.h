#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Pravix/String.h"

namespace pravix
{
template <class Text> auto String::FromUTF16(const Text& text)
{
    const std::u16string_view view(text);
    return FromUTF16(view.data(), static_cast<int32_t>(view.size()));
}

inline auto String::View() const
{
    return std::u16string_view(m_Chars, static_cast<size_t>(m_Length));
}
} // namespace pravix
