#pragma once
#include <cstdint>

namespace physx
{
// What a visual debugger is sent once connected.
enum DebuggerFlag : uint32_t
{
    kDebuggerTransmitContacts = 0x1,
    kDebuggerTransmitSceneQueries = 0x2,
    kDebuggerTransmitConstraints = 0x4,
};

// What a connection carries: debug data, profiling and memory events.
enum DebuggerConnectionFlag : uint32_t
{
    kDebuggerConnectionDebug = 0x1,
    kDebuggerConnectionProfile = 0x2,
    kDebuggerConnectionMemory = 0x4,
};

// The physics object's link to a visual debugger, over the network or into a file. This system has no
// debugger to talk to, so every attempt answers that no connection was made; the flags are kept for the
// connection there would be.
class DebuggerConnectionManager
{
public:
    bool IsConnected() const { return false; }
    bool ConnectToPeer(const char*, uint16_t, uint32_t) { return false; }
    bool ConnectToFile(const char*, uint32_t) { return false; }

    void SetFlag(DebuggerFlag flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~uint32_t(flag)); }
    uint32_t GetFlags() const { return m_Flags; }

private:
    uint32_t m_Flags = 0;
};
} // namespace physx
