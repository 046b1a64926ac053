#pragma once
#include <cstdint>

// The fixed ids of the tag registry, interned in this order at the module's start so that every process
// agrees on them. Tag names and tag values share the one id space.
enum ShaderTagId : int32_t
{
    kShaderTagLightMode = 0,
    kShaderTagShadowCaster = 1,
    kShaderTagShadowCollector = 2,
    kShaderTagVertex = 3,
    kShaderTagVertexLM = 4,
    kShaderTagVertexLMRGBM = 5,
    kShaderTagTrue = 6,
    kShaderTagQueue = 7,
    kShaderTagRequireOptions = 8,
    kShaderTagForceNoShadowCasting = 9,
    kShaderTagIgnoreProjector = 10,
    kShaderTagShadowSupport = 11,
    kShaderTagPassFlags = 12,
    kShaderTagFirstFree = 13,
};

// The process's tag strings (names and values of sub-shader and pass tags) and their ids, in order of first
// registration. Strings compare without regard to ASCII letter case: "LightMode" is the fixed "LIGHTMODE".
// Shared by every thread: look-ups hold the lock shared, only a new string takes it exclusively.
class ShaderTagRegistry
{
public:
    static constexpr const char* kUnknownTagName = "<unknown tag>";

    // By the shader module's start-up and shut-down, on the main thread.
    static void Create();
    static void Destroy();

    // -1 without a registry.
    static int32_t GetOrRegister(const char* text);
    // The text as first registered; kUnknownTagName for an id the registry does not hold. The text lives
    // until Destroy.
    static const char* GetName(int32_t id);
};
