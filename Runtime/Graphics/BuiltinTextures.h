#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BuiltinTextureContents.h"

class Cubemap;
class Texture2D;

// The small textures the engine makes in code once the device exists: solid colours, a flat normal
// map, ramps and lookup tables for lights and specular terms, dither masks, a rotation table and one
// default texture per texture dimension. They are hidden, never saved and live until shutdown; the
// device's built-in texture bindings and the shaders' default textures name them. Main thread only.

// Makes them once; later calls, and calls without a device, do nothing.
void InitBuiltinTextures();

// A hidden 2D texture filled pixel by pixel in rows from the bottom and uploaded (its mip chain rebuilt
// first with mips); the 16-bit form fills a one-channel 16-bit format.
Texture2D* CreateBuiltinTexture2D(const char* name, int32_t width, int32_t height, TextureFormat format,
                                  builtintextures::Fill8 fill, int32_t colorSpace, bool mips);
Texture2D* CreateBuiltinTexture2D16(const char* name, int32_t width, int32_t height, TextureFormat format,
                                    builtintextures::Fill16 fill, int32_t colorSpace, bool mips);

// What InitBuiltinTextures made: null or 0 before it ran.
Texture2D* GetBuiltinWhiteTexture();
Texture2D* GetBuiltinBlackTexture();
Texture2D* GetBuiltinAttenuationTexture();
Texture2D* GetBuiltinHaloTexture();
Cubemap* GetBuiltinBlackCubeTexture();
TextureID GetBuiltinBlackTextureId();
TextureID GetBuiltinBlackCubeTextureId();
// By dimension code (0 none, 1 any, 2-6 as TextureDimension): 0 for a dimension the device has no
// default texture of; null and 0 outside 0-6.
TextureID GetDefaultTextureId(int32_t dimension);
const BuiltinTextureRecord* GetDefaultTexEnv(int32_t dimension);
