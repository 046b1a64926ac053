#pragma once
#include <cstdint>

#include "Runtime/Archive/Procedural/ProceduralCacheTypes.h"
#include "Runtime/Core/Containers/EngineString.h"

// The on-disk cache of generated procedural textures: one folder per material in the asset cache,
// one LZ4-compressed file "%u.cache" per texture output, named by the output's UID. Runs on the
// thread that generates the material; a material's files are used by that material alone. Without
// the asset cache and procedural-material services registered, nothing is read or written.
//
// File layout, little-endian: signature 0xF0000D01, the 8-byte image description, compressed size C,
// uncompressed size U, then C bytes of one LZ4 block. A file is used only when its length is exactly
// C + 20 and U is the texture size its description and the output's format give.

constexpr uint32_t kProceduralCacheSignature = 0xF0000D01u;
constexpr uint32_t kProceduralCacheHeaderSize = 20;

// The material hash's bytes as decimal numbers joined by '_': without the separator, different
// hashes (1, 200, … and 12, 0, 0, …) would share a folder.
EngineString ProceduralCacheFolderName(const uint8_t (&hash)[16]);

// Tries every output that has a texture; true only when all of them loaded. The UIDs that loaded go
// into loadedUIDs, the decoded images replace the procedural-material system's map, and files that
// failed are deleted.
bool LoadOutputsFromCache(const ProceduralCacheMaterial& material, ProceduralUIDSet& loadedUIDs);

// Decodes one cache file into the image map entry of the output's texture (created if missing).
bool LoadCachedOutput(const char* path, ProceduralOutputImageMap& images, const ProceduralTextureOutput& output);

// After generation: saves each image whose output did not come from the cache, then records the
// folder's files and marks the material as saved, so that the next call does nothing.
void SaveOutputsToCache(ProceduralCacheMaterial& material, const ProceduralOutputImageMap& images,
                        const ProceduralUIDSet& fromCache);

// Writes one output's file; the file is left excluded from the device's backups.
bool SaveOutputToCache(const char* path, const ProceduralTextureOutput& output, const ProceduralOutputImage& image);
