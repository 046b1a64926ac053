#pragma once
#include <cstdint>
#include <span>

#include "Platform/Substance/SubstanceLinker.h"
#include "Runtime/Archive/Procedural/ProceduralCacheTypes.h"

// The glue between procedural materials and the kit's linker: the output formats asked for before
// linking, and the renumbering the linker reports when packages' identifiers collide.

// An identifier as the package declares it (key) and as the linker knows it now (current).
struct ProceduralUIDPair
{
    uint32_t keyUID = 0;
    uint32_t currentUID = 0;
};

struct ProceduralOutputDescriptor
{
    substance::OutputHandle handle = 0;
    ProceduralUIDPair uid;
    // The output whose channel feeds this output's alpha, when hasAlphaSource is set.
    ProceduralUIDPair alphaSource;
    bool hasAlphaSource = false;
    // [0]: alpha comes from the source's first component rather than its fourth;
    // [1]: levels apply (colour straight, alpha inverted).
    uint8_t alphaFlags[2] = {};
    uint32_t previousUID = 0;
    int32_t textureFormat = 0;
    int32_t kind = 0;
};

// The linker's format code for an engine texture format; 0 for formats it takes as they are.
int SubstanceFormatCode(int textureFormat);

// The four-channel mapping the linker gets for the descriptor's output.
substance::ChannelMapping BuildChannelMapping(const ProceduralOutputDescriptor& output);

// For each descriptor in order: asks the linker for its format and mapping, keeps the new UID as the
// current one (the old as previousUID), and adds it to every material whose outputs hold its alpha
// source. The first linker error ends the set-up and is returned.
substance::Error SetUpProceduralOutputFormats(substance::Linker& linker, std::span<ProceduralOutputDescriptor> outputs,
                                              std::span<ProceduralUIDSet> materialOutputUIDs);

// What the collision callback renumbers.
struct ProceduralLinkerUIDs
{
    std::span<ProceduralOutputDescriptor> outputs;
    std::span<ProceduralUIDPair> inputs;
};

// The linker's collision callback; userData is a ProceduralLinkerUIDs. Kind 0 renumbers every output
// pair declared with oldUID, kind 1 the first such input; other kinds are ignored.
void OnProceduralUIDCollision(void* userData, int kind, uint32_t oldUID, uint32_t newUID);
