#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
struct NetworkMessageInfo;
struct NetworkPlayer;
struct NetworkViewID;
struct Quaternion;
struct Vector3;
} // namespace TessalyEngine

// The native side of the legacy networking values, over the network manager. Without a manager players
// read as absent ("", port 0, GUID "0"), the local player as unassigned and no id as anyone's.

pravix::String* NetworkPlayerGetIPAddress(int32_t index);
int32_t NetworkPlayerGetPort(int32_t index);
pravix::String* NetworkPlayerGetGUID(int32_t index);
pravix::String* NetworkPlayerGetExternalIP();
int32_t NetworkPlayerGetExternalPort();
pravix::String* NetworkPlayerGetLocalIP();
// 0 while the peer is not running.
int32_t NetworkPlayerGetLocalPort();
int32_t NetworkPlayerGetPlayerIndex();
pravix::String* NetworkPlayerGetLocalGUID();

void NetworkViewIDGetUnassigned(TessalyEngine::NetworkViewID* id);
bool NetworkViewIDIsMine(TessalyEngine::NetworkViewID* id);
void NetworkViewIDGetOwner(TessalyEngine::NetworkViewID* id, TessalyEngine::NetworkPlayer* owner);
// "SceneID: <id> Level Prefix: <prefix>" for scene ids, else "AllocatedID: <id>".
pravix::String* NetworkViewIDGetString(TessalyEngine::NetworkViewID* id);
bool NetworkViewIDCompare(TessalyEngine::NetworkViewID* a, TessalyEngine::NetworkViewID* b);
// Always null: a message without a view has none to give.
pravix::Object* NetworkMessageInfoNullNetworkView(TessalyEngine::NetworkMessageInfo* info);
// The managed view registered under the id, or null, quietly.
pravix::Object* NetworkViewFind(TessalyEngine::NetworkViewID* id);

// The record goes to the network manager's ping thread, which holds its own reference until it answers.
void PingConstruct(pravix::Object* self, pravix::String* address);
// Detaches the record first, so a second call finds nothing.
void PingDestroyPing(pravix::Object* self);
// False once destroyed.
bool PingGetIsDone(pravix::Object* self);

// A stream's calls raise NullReferenceException "CHECK_PTR" outside the serialisation that lent it its
// packer. A view id the packed forms cannot hold raises ArgumentException and writes nothing, so the
// stream stays readable.
bool BitStreamGetIsReading(pravix::Object* self);
bool BitStreamGetIsWriting(pravix::Object* self);
// Any non-zero value goes as true and comes back as 1.
void BitStreamSerializeBool(pravix::Object* self, int32_t* value);
// The low 8 bits.
void BitStreamSerializeChar(pravix::Object* self, char16_t* value);
void BitStreamSerializeShort(pravix::Object* self, int16_t* value);
void BitStreamSerializeInt(pravix::Object* self, int32_t* value);
void BitStreamSerializeFloat(pravix::Object* self, float* value, float maxDelta);
void BitStreamSerializeQuaternion(pravix::Object* self, TessalyEngine::Quaternion* value, float maxDelta);
void BitStreamSerializeVector3(pravix::Object* self, TessalyEngine::Vector3* value, float maxDelta);
void BitStreamSerializeViewID(pravix::Object* self, TessalyEngine::NetworkViewID* value);
// Reading replaces the reference with a new string.
void BitStreamSerializeString(pravix::Object* self, pravix::String** value);
