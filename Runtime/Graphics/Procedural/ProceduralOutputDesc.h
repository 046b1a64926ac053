#pragma once
#include <cstdint>

// An identifier as the current link knows it and as the package declares it.
struct SubstanceUIDPair
{
    uint32_t linked = 0;
    uint32_t package = 0;
};

enum ProceduralTextureFlags : uint32_t
{
    kProceduralTextureUploaded = 0x2,
    // The owning material's texture properties still name the texture this one was cloned from.
    kProceduralTextureRebindProperties = 0x4,
};

enum ProceduralUploadState : int32_t
{
    kProceduralUploadNothing = 0,
    kProceduralUploadPlaceholder = 1,
    kProceduralUploadBaked = 3,
    kProceduralUploadGenerated = 4,
};

// Texture usage modes that change how an output's channels are laid out.
enum ProceduralTextureUsage : int32_t
{
    kProceduralUsageNormalMap = 3,
    kProceduralUsageSwizzledNormalMap = 4,
};

// The description of one output of a procedural material: kept by its texture and copied into the
// material's data, which the linker and the computation work on.
struct ProceduralOutputDesc
{
    // 0 when the texture is missing.
    int32_t textureInstanceID = 0;
    int32_t outputType = 0;
    uint32_t textureFlags = 0;
    // 0: no alpha source.
    int32_t alphaSource = 0;
    // The output's linked UID before its channels were shuffled.
    uint32_t sourceUID = 0;
    int32_t requestedTextureFormat = 0;
    // 0-3, as stored.
    int32_t format = 0;
    bool alphaSourceIsGrayscale = true;
    bool alphaSourceIsInverted = false;
    int32_t mipmaps = 0;
    SubstanceUIDPair outputUID;
    SubstanceUIDPair alphaSourceUID;
    ProceduralUploadState uploadState = kProceduralUploadNothing;
    // In a material's outputs: the texture has content; in a job's: the texture exists.
    bool present = false;
    // The texture's usage mode; 3 and 4 pick the normal-map channel layouts.
    int32_t usage = 0;
};
