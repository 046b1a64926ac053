#include "Platform/RakNet/RemoteProcedureCalls.h"

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/StringCompressor.h"

namespace raknet
{
bool RemoteProcedureCalls::WriteCall(const std::string& name, const BitStream* parameters, const uint64_t* timestamp,
                                     BitStream& call)
{
    if (name.empty() || name.size() >= kMaxNameLength)
        return false;
    call.WriteByte(kRemoteProcedureCallMessage);
    call.WriteBit(timestamp != nullptr);
    if (timestamp != nullptr)
        call.WriteU64(*timestamp);
    StringCompressor::Instance().EncodeString(name, kMaxNameLength, call);
    uint32_t bits = parameters != nullptr ? parameters->GetNumberOfBitsUsed() : 0;
    call.WriteU32(bits);
    if (bits > 0)
    {
        BitStream copy(parameters->GetData(), parameters->GetNumberOfBytesUsed());
        call.WriteFrom(copy, bits);
    }
    return true;
}

std::string RemoteProcedureCalls::Handle(const uint8_t* data, uint32_t length, const SystemAddress& sender) const
{
    BitStream call(data, length);
    uint8_t identifier = 0;
    bool hasTimestamp = false;
    RPCParameters parameters;
    std::string name;
    uint32_t bits = 0;
    if (!call.ReadByte(identifier) || identifier != kRemoteProcedureCallMessage || !call.ReadBit(hasTimestamp) ||
        (hasTimestamp && !call.ReadU64(parameters.remoteTimestamp)) ||
        !StringCompressor::Instance().DecodeString(name, kMaxNameLength, call) || !call.ReadU32(bits) ||
        bits > call.GetNumberOfUnreadBits())
        return "Malformed remote procedure call from " + sender.ToString();
    auto function = m_Functions.find(name);
    if (function == m_Functions.end())
        return "Remote procedure call " + name + " from " + sender.ToString() + " is not registered";
    BitStream input;
    input.WriteFrom(call, bits);
    parameters.functionName = function->first.c_str();
    parameters.input = input.GetData();
    parameters.numberOfBitsOfData = bits;
    parameters.sender = sender;
    function->second(parameters);
    return std::string();
}
} // namespace raknet
