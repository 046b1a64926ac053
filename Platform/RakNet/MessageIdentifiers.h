#pragma once
#include <cstdint>

namespace raknet
{
// First byte of every packet the layer delivers: its own events and messages. Applications number theirs
// from kFirstUserMessage.
enum MessageIdentifier : uint8_t
{
    kUnconnectedPingMessage = 1,
    kRemoteProcedureCallMessage = 11,
    kConnectionRequestAcceptedMessage = 14,
    kConnectionAttemptFailedMessage = 15,
    kAlreadyConnectedMessage = 16,
    kNewIncomingConnectionMessage = 17,
    kNoFreeIncomingConnectionsMessage = 18,
    kDisconnectionNotificationMessage = 19,
    kConnectionLostMessage = 20,
    kPublicKeyMismatchMessage = 21,
    kConnectionBannedMessage = 22,
    kInvalidPasswordMessage = 23,
    kModifiedPacketMessage = 26,
    kTimestampMessage = 27,
    kPongMessage = 28,
    // The NAT facilitator's answers about a punch-through target.
    ID_NAT_TARGET_NOT_CONNECTED = 69,
    ID_NAT_CONNECTION_TO_TARGET_LOST = 71,
    // The database plug-in's requests and a database server's answers.
    kDatabaseQueryRequestMessage = 74,
    kDatabaseUpdateRowMessage = 75,
    kDatabaseRemoveRowMessage = 76,
    kDatabaseQueryReplyMessage = 78,
    kDatabaseUnknownTableMessage = 79,
    kDatabaseIncorrectPasswordMessage = 80,
    kFirstUserMessage = 127,
};

enum PacketPriority : int
{
    kHighPriority = 1,
    kMediumPriority = 2,
    kLowPriority = 3,
};

enum PacketReliability : int
{
    kUnreliable = 0,
    // Late arrivals behind a newer one are dropped.
    kUnreliableSequenced = 1,
    kReliable = 2,
    kReliableOrdered = 3,
};
} // namespace raknet
