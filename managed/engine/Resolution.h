#pragma once
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// TessalyEngine.Resolution: a screen size and its refresh rate, as the screen's native side writes it.
struct Resolution
{
    PRAVIX_VALUE_TYPE(Resolution)

    PRAVIX_FIELD(m_Width, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(m_Height, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(m_RefreshRate, pravix::kFieldPublic, int32_t) = 0;

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    // Width, height and refresh rate.
    pravix::String* ToString() const;
};

static_assert(std::is_standard_layout_v<Resolution> && sizeof(Resolution) == 12);
} // namespace TessalyEngine
