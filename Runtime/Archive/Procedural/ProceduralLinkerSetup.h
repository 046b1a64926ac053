#pragma once
#include <cstdint>
#include <span>

#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/Archive/Procedural/ProceduralCacheTypes.h"

// The glue between procedural materials and the kit's linker: the channel shuffles asked for before
// linking, and the renumbering the linker reports when packages' identifiers collide. Linking runs
// on one thread at a time.

// An identifier as the current link knows it and as the package declares it.
struct ProceduralUIDPair
{
    uint32_t linked = 0;
    uint32_t package = 0;
};

// What linking reads and renumbers of one output of a procedural material.
struct ProceduralLinkerOutput
{
    ProceduralUIDPair outputUID;
    // Set by ShuffleOutputs: the linked UID before the shuffle.
    uint32_t sourceUID = 0;
    // 0: no alpha source.
    int32_t alphaSource = 0;
    ProceduralUIDPair alphaSourceUID;
    bool alphaSourceIsGrayscale = true;
    bool alphaSourceIsInverted = false;
    int32_t mipmaps = 0;
    int32_t requestedTextureFormat = 0;
    // 3 and 4 pick the normal-map channel layouts.
    int32_t usage = 0;
};

// The kit's output format code for a requested texture format.
int SubstanceFormatCode(int textureFormat);

// The shuffle record the linker gets for the output, from its usage and alpha source.
substance::ChannelShuffle BuildChannelShuffle(const ProceduralLinkerOutput& output);

// For each output in order: its linked UID becomes its source UID, the linker makes the shuffled
// output, whose UID becomes the linked one, and an output with an alpha source joins the altered
// outputs of every input that alters its alpha source. The first kit error ends it and is returned.
int ShuffleOutputs(substance::LinkerHandle* linker, std::span<ProceduralLinkerOutput> outputs,
                   std::span<ProceduralUIDSet* const> alteredTextures);

// The job whose push the collision callback renumbers: its outputs, and its inputs' identifiers
// (package: the identifier in the package, linked: the UID in the link).
struct ProceduralLinkerJob
{
    std::span<ProceduralLinkerOutput> outputs;
    std::span<ProceduralUIDPair> inputs;
};

// Set before each job's push; null between links.
void SetCurrentLinkerJob(ProceduralLinkerJob* job);

// The linker's UID-collision callback, on the current job. Kind 0 renumbers every output and alpha
// source declared with oldUID, kind 1 the first such input; other kinds change nothing.
void* OnLinkerUidCollision(void* userValue, int kind, uint32_t oldUID, uint32_t newUID);
