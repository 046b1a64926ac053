#pragma once
#include <cstdint>

class Texture2D;

// What a GI texture holds. The numbers are shared by the GI texture factory and the debug views.
enum GITextureType : int32_t
{
    // Shown as the irradiance output.
    kGITextureDefault = 0,
    kGITextureAlbedo = 1,
    kGITextureEmission = 2,
    kGITextureIrradiance = 3,
    kGITextureDirectionality = 4,
    kGITextureInputLightingPoints = 7,
};

// A hidden RGBA32 texture of the size, all texels 0, made from code under the given name. Emission and
// irradiance are linear and kept as lightmap data; the textures that show discrete texels (albedo,
// emission, input points) sample by point.
Texture2D* CreateGITexture(int32_t width, int32_t height, GITextureType type, const char* name);
