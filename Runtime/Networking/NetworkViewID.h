#pragma once
#include <cstdint>
#include <string>

namespace raknet
{
class BitStream;
}

enum NetworkViewIDType : uint32_t
{
    // Handed out at run time from view-id batches.
    kAllocatedViewID = 0,
    // Assigned in the scene file.
    kSceneViewID = 1,
};

// Names a network view across peers. {0, 0, 0}, an allocated id 0, is the unassigned id.
struct NetworkViewID
{
    uint32_t m_LevelPrefix = 0;
    uint32_t m_ID = 0;
    uint32_t m_Type = kAllocatedViewID;

    static NetworkViewID Unassigned() { return NetworkViewID{}; }

    // Appends the 16- or 32-bit packed form. An id beyond every form appends nothing and answers false: the
    // caller must not send the message, as its reader would take the next fields for the id.
    static bool Pack(const NetworkViewID& viewID, raknet::BitStream& stream);
    // Reads a packed form, leaving {0, 0, 0} when the bits run short. The reserved 64-bit form is consumed
    // whole and gives id 0 of the kind it names.
    static bool Unpack(NetworkViewID& viewID, raknet::BitStream& stream);
    static std::string ToString(const NetworkViewID& viewID);

    // Stored as "NetworkViewID": the id and the type; the level prefix is set at run time.
    static const char* GetTypeString() { return "NetworkViewID"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_Type, "m_Type");
    }

    bool operator==(const NetworkViewID& other) const
    {
        return m_LevelPrefix == other.m_LevelPrefix && m_ID == other.m_ID && m_Type == other.m_Type;
    }
    bool operator!=(const NetworkViewID& other) const { return !(*this == other); }
};
