// Reads datagrams from outside as the networking layer's peers do, and the bit-level reads of the
// engine's messages over the same bytes. Input: one datagram.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/Datagram.h"
#include "Platform/RakNet/StringCompressor.h"
#include "Platform/RakNet/SystemAddress.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    raknet::Datagram datagram;
    if (raknet::ReadDatagram(data, size, datagram))
    {
        // Every payload byte is read, so a length beyond what arrived is seen.
        volatile uint8_t sum = 0;
        for (uint8_t byte : datagram.payload)
            sum = sum + byte;
    }
    raknet::BitStream stream(data, size);
    raknet::SystemAddress address;
    std::string text;
    while (stream.GetNumberOfUnreadBits() > 0)
    {
        uint8_t raw[4] = {};
        bool bit = false;
        if (!stream.ReadBit(bit))
            break;
        stream.ReadBits(raw, bit ? 29 : 10);
        address.Read(stream);
        raknet::StringCompressor::Instance().DecodeString(text, 4096, stream);
        uint64_t value = 0;
        stream.ReadU64(value);
    }
    return 0;
}
