#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/SystemAddress.h"

namespace raknet
{
// What a called function receives: its parameter bits and who called.
struct RPCParameters
{
    const char* functionName = nullptr;
    const uint8_t* input = nullptr;
    uint32_t numberOfBitsOfData = 0;
    SystemAddress sender;
    // The caller's clock in milliseconds when the call carried a timestamp, else 0.
    uint64_t remoteTimestamp = 0;
};

using RPCFunction = std::function<void(const RPCParameters& parameters)>;

// Calls by name. A call is the message {11, timestamp bit, [u64 clock], name, u32 bit count, the bits}.
class RemoteProcedureCalls
{
public:
    static constexpr uint32_t kMaxNameLength = 256;

    void Register(const std::string& name, RPCFunction function) { m_Functions[name] = std::move(function); }
    void Unregister(const std::string& name) { m_Functions.erase(name); }
    bool IsRegistered(const std::string& name) const { return m_Functions.count(name) > 0; }

    // False when the name is empty or too long.
    static bool WriteCall(const std::string& name, const BitStream* parameters, const uint64_t* timestamp,
                          BitStream& call);
    // Runs the named function; answers an error text, empty when the call ran.
    std::string Handle(const uint8_t* data, uint32_t length, const SystemAddress& sender) const;

private:
    std::map<std::string, RPCFunction, std::less<>> m_Functions;
};
} // namespace raknet
