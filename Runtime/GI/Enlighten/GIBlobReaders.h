#pragma once
#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Platform/Enlighten/KitBlob.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/GI/Enlighten/GIFileNames.h"
#include "Runtime/GI/Enlighten/ProbeSetPositions.h"
#include "Runtime/GI/Enlighten/TexelIdMap.h"
#include "Runtime/Transfer/Hash128.h"

// The readers of one system's or probe set's blob in the scene's GI data folder, each named by the
// hash and its tag. Each returns true with the blob in out, which the caller then owns (kit objects are
// released through their Release, the others through their Free function), or false after reporting
// "Failed opening GI file" or "Failed reading from" with the file's relative name, having freed all it
// made. The files come from outside: every length in them is checked against the bytes that are there
// before anything is allocated for it. Main thread.

bool LoadGIInputWorkspace(Enlighten::InputWorkspace*& out, const EngineString& folder, const Hash128& hash,
                          int platform);
// The visibility bytes in one 16-byte aligned buffer of the kit's memory, freed with Geo::AlignedFree.
bool LoadGIVisibilityData(void*& out, const EngineString& folder, const Hash128& hash);
bool LoadGIMaterialData(Enlighten::ClusterAlbedoWorkspaceMaterialData*& out, const EngineString& folder,
                        const Hash128& hash);
bool LoadGIRadSystemCore(Enlighten::RadSystemCore*& out, const EngineString& folder, const Hash128& hash, int platform);
bool LoadGIRGBXTexture(Geo::GeoRGBXTexture*& out, const EngineString& folder, const Hash128& hash);
bool LoadGITexelIdMap(TexelIdMap*& out, const EngineString& folder, const Hash128& hash);
bool LoadGIRadProbeSetCore(Enlighten::RadProbeSetCore*& out, const EngineString& folder, const Hash128& hash,
                           int platform);
bool LoadGIProbeSetPositions(ProbeSetPositions*& out, const EngineString& folder, const Hash128& hash);
