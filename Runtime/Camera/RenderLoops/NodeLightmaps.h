#pragma once
#include <cstdint>

class KeywordBitSet;
class SharedLightmapSettingsData;
struct BuiltinShaderParamValues;
struct RenderNode;

// The baked lightmap index in the low half, the realtime one in the high half.
uint32_t LightmapPair(const RenderNode& node);

// Its baked lightmap index names a lightmap.
bool IsLightmapped(const RenderNode& node);

// The lightmap keywords of a node's pass and its baked and realtime lightmap textures bound as the
// device's built-in textures, from the lightmap settings' shared data (null: no lightmaps). An index
// past the data's lightmaps binds texture 0; 0xFFFE and 0xFFFF are no baked lightmap, 0xFFFF no
// realtime one.
void SetupNodeLightmaps(const SharedLightmapSettingsData* data, uint16_t lightmapIndex, uint16_t dynamicLightmapIndex,
                        KeywordBitSet& keywords, BuiltinShaderParamValues& builtins);
