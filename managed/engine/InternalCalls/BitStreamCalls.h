#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct NetworkViewID;
struct Quaternion;
struct Vector3;
} // namespace TessalyEngine

// TessalyEngine.BitStream: each call reads or writes the value at the address through the stream's packer.
#define TESSALY_BIT_STREAM_INTERNAL_CALLS(X)                                                                           \
    X(BitStreamGetIsReading, "TessalyEngine.BitStream", "get_isReading", "()", bool(pravix::Object*))                  \
    X(BitStreamGetIsWriting, "TessalyEngine.BitStream", "get_isWriting", "()", bool(pravix::Object*))                  \
    X(BitStreamSerializeString, "TessalyEngine.BitStream", "Serialize", "(System.String&)",                            \
      void(pravix::Object*, pravix::String**))                                                                         \
    X(BitStreamSerializeBool, "TessalyEngine.BitStream", "Serializeb", "(System.Int32&)",                              \
      void(pravix::Object*, int32_t*))                                                                                 \
    X(BitStreamSerializeChar, "TessalyEngine.BitStream", "Serializec", "(System.Char&)",                               \
      void(pravix::Object*, char16_t*))                                                                                \
    X(BitStreamSerializeFloat, "TessalyEngine.BitStream", "Serializef", "(System.Single&,System.Single)",              \
      void(pravix::Object*, float*, float))                                                                            \
    X(BitStreamSerializeInt, "TessalyEngine.BitStream", "Serializei", "(System.Int32&)",                               \
      void(pravix::Object*, int32_t*))                                                                                 \
    X(BitStreamSerializeViewID, "TessalyEngine.BitStream", "INTERNAL_CALL_Serializen",                                 \
      "(TessalyEngine.BitStream,TessalyEngine.NetworkViewID&)", void(pravix::Object*, TessalyEngine::NetworkViewID*))  \
    X(BitStreamSerializeQuaternion, "TessalyEngine.BitStream", "INTERNAL_CALL_Serializeq",                             \
      "(TessalyEngine.BitStream,TessalyEngine.Quaternion&,System.Single)",                                             \
      void(pravix::Object*, TessalyEngine::Quaternion*, float))                                                        \
    X(BitStreamSerializeShort, "TessalyEngine.BitStream", "Serializes", "(System.Int16&)",                             \
      void(pravix::Object*, int16_t*))                                                                                 \
    X(BitStreamSerializeVector3, "TessalyEngine.BitStream", "INTERNAL_CALL_Serializev",                                \
      "(TessalyEngine.BitStream,TessalyEngine.Vector3&,System.Single)",                                                \
      void(pravix::Object*, TessalyEngine::Vector3*, float))

namespace TessalyEngine::InternalCalls
{
TESSALY_BIT_STREAM_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
