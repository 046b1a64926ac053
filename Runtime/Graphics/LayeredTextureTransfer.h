#pragma once
#include <type_traits>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/Graphics/LayeredTexture.h"

// A read takes the pixel bytes into the buffer the class accepts for their count (or skips them when
// it refuses them) and sets the texel size from the stored size; a write writes the buffer it holds.
template <class TransferFunction> void LayeredTexture::TransferImageData(TransferFunction& transfer)
{
    if constexpr (kIsReadingTransfer<TransferFunction>)
    {
        int32_t size = 0;
        transfer.TransferTypelessDataHeader("image data", size);
        bool stored = true;
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
            stored = transfer.DidCloseField();
        uint8_t* destination = AcceptStoredImageData(size, stored);
        transfer.TransferTypelessData(size_t(size), destination);
        if (m_Width > 0 && m_Height > 0)
            SetTexelSizeFromSize();
    }
    else
    {
        int32_t size = m_Data != nullptr ? int32_t(m_DataSize) : 0;
        transfer.TransferTypelessDataHeader("image data", size);
        transfer.TransferTypelessData(size_t(size), m_Data);
    }
}
