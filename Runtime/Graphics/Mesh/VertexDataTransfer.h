#pragma once
#include <type_traits>

#include "Runtime/Graphics/Mesh/VertexData.h"
#include "Runtime/Transfer/TransferFunctions.h"

template <> struct SerializeTraits<ChannelInfo>
{
    static const char* GetTypeString() { return "ChannelInfo"; }
    template <class TransferFunction> static void Transfer(ChannelInfo& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.stream, "stream", kMetaCompactForm);
        transfer.Transfer(value.offset, "offset", kMetaCompactForm);
        transfer.Transfer(value.format, "format", kMetaCompactForm);
        transfer.Transfer(value.dimension, "dimension", kMetaCompactForm);
    }
};

template <class TransferFunction> void VertexData::Transfer(TransferFunction& transfer, const NamedObject* owner)
{
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        constexpr bool kReads = std::is_same_v<TransferFunction, ReadTransfer> ||
                                std::is_same_v<TransferFunction, ReadSwappedTransfer> ||
                                std::is_same_v<TransferFunction, SafeReadTransfer>;
        transfer.Transfer(m_CurrentChannels, "m_CurrentChannels", kMetaCompactForm);
        transfer.Transfer(m_VertexCount, "m_VertexCount", kMetaCompactForm);
        dynamic_array<ChannelInfo> channels(kMemTempAlloc);
        if constexpr (!kReads)
            channels.assign(m_Channels, m_Channels + kVertexChannelCount);
        transfer.Transfer(channels, "m_Channels", kMetaCompactForm);

        if constexpr (kReads)
        {
            uint64_t layoutSize = 0;
            const char* refusal =
                AdoptStoredChannels(channels.data(), static_cast<uint32_t>(channels.size()), layoutSize);
            int32_t size = 0;
            transfer.TransferTypelessDataHeader("m_DataSize", size);
            bool stored = true;
            if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
                stored = transfer.DidCloseField();
            uint8_t* destination = AcceptStoredBlock(refusal, layoutSize, size, stored, owner);
            transfer.TransferTypelessData(static_cast<size_t>(size), destination);
        }
        else
        {
            int32_t size = m_Data != nullptr ? static_cast<int32_t>(m_DataSize) : 0;
            transfer.TransferTypelessDataHeader("m_DataSize", size);
            transfer.TransferTypelessData(static_cast<size_t>(size), m_Data);
        }
    }
}
