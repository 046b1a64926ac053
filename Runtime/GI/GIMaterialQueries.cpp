#include "Runtime/GI/GIMaterialQueries.h"

#include "Runtime/Shaders/Material.h"

namespace
{
// Bits of a material's lightmap flags.
constexpr uint32_t kRealtimeEmissive = 1;
constexpr uint32_t kBakedEmissive = 2;
constexpr uint32_t kEmissiveIsBlack = 4;
} // namespace

bool IsRealtimeEmissive(const Material& material)
{
    return (material.GetLightmapFlags() & (kRealtimeEmissive | kEmissiveIsBlack)) == kRealtimeEmissive;
}

bool IsBakedEmissive(const Material& material)
{
    return (material.GetLightmapFlags() & (kBakedEmissive | kEmissiveIsBlack)) == kBakedEmissive;
}
