#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Serialize/Json/JsonDocumentAllocator.h"
#include "Runtime/Transfer/TypeTree.h"

struct TypeTreeJsonSource;

// A Texture2D whose pixels come from a PNG file, as stored data over the class's type tree (tree, with the
// data of a new texture as defaults). The object's "fields" (settings, null for none) are its import
// settings: "m_Name", "m_TextureFormat" (1 Alpha8, 3 RGB24 or 4 RGBA32, the decoded pixels converted to it;
// RGBA32 when left out), "m_MipCount" (1 for the base level alone; left out, the full chain down to 1x1 as the
// runtime builds it), "m_TextureSettings", "m_ColorSpace" and "m_IsReadable". The import fills the sizes, the
// image count, the dimension and the pixels, bottom row first; settings that give those, or any other
// field, are refused. False with "FILE:LINE: OBJECT: reason", the line of the setting at fault or, for the
// picture, of the "source" value. Main thread.
bool ImportPngTexture(const std::string& pngPath, const JsonValue& source, const JsonValue* settings,
                      const TypeTreeJsonSource& where, const TypeTree& tree, const dynamic_array<uint8_t>& defaults,
                      dynamic_array<uint8_t>& data, std::string& error);
