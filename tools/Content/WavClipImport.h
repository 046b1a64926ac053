#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Serialize/Json/JsonDocumentAllocator.h"
#include "Runtime/Transfer/TypeTree.h"

struct TypeTreeJsonSource;

// An AudioClip whose sound comes from a WAV file, as stored data over the class's type tree (tree, with
// the data of a new clip as defaults). The object's "fields" (null for none) are its import settings:
// "m_Name", "m_LoadType", "m_PreloadAudioData", "m_LoadInBackground" and "m_Legacy3D". The import fills the
// format from the WAV header ("m_Channels", "m_Frequency", "m_BitsPerSample", "m_Length") and appends the
// file's bytes, 16-byte aligned, to the resource file's bytes, which "m_Resource" names by its file name
// (a file beside the one that stores the clip); settings that give those, or any other field, are refused.
// False with "FILE:LINE: OBJECT: reason". Main thread.
bool ImportWavClip(const std::string& wavPath, const JsonValue& source, const JsonValue* settings,
                   const TypeTreeJsonSource& where, const TypeTree& tree, const dynamic_array<uint8_t>& defaults,
                   const std::string& resourceFileName, dynamic_array<uint8_t>& resourceBytes,
                   dynamic_array<uint8_t>& data, std::string& error);
