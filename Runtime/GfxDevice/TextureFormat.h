#pragma once
#include <cstdint>

// The pixel format of a texture or an image. The numbers are stored in serialized textures and index
// the device's support tables, so they never change. Of the block-compressed formats only those the
// decoders and the uploads tell apart have names.
enum TextureFormat : int32_t
{
    kTexFormatNone = 0,
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2, // 16-bit word: alpha 12-15, red 8-11, green 4-7, blue 0-3
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatARGBFloat = 6, // four floats: alpha, red, green, blue
    kTexFormatRGB565 = 7,    // 16-bit word: red 11-15, green 5-10, blue 0-4
    kTexFormatBGR24 = 8,
    kTexFormatR16 = 9,       // one 16-bit channel, copied but never converted
    kTexFormatRGBA4444 = 13, // 16-bit word: red 12-15, green 8-11, blue 4-7, alpha 0-3
    kTexFormatBGRA32 = 14,
    kTexFormatRHalf = 15,
    kTexFormatRGHalf = 16,
    kTexFormatRGBAHalf = 17,
    kTexFormatRFloat = 18,
    kTexFormatRGFloat = 19,
    kTexFormatRGBAFloat = 20,
    kTexFormatPacked16 = 21, // two bytes per pixel of a packed layout, copied but never converted
    kTexFormatRGBFloat = 23,

    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatBC6H = 24,
    kTexFormatBC7 = 25,
    kTexFormatBC4 = 26,
    kTexFormatBC5 = 27,
    kTexFormatDXT1Crunched = 28,
    kTexFormatDXT5Crunched = 29,
    kTexFormatPVRTCRGB2 = 30,
    kTexFormatPVRTCRGBA2 = 31,
    kTexFormatPVRTCRGB4 = 32,
    kTexFormatPVRTCRGBA4 = 33,
    kTexFormatETCRGB4 = 34,
    kTexFormatATCRGB4 = 35,
    kTexFormatATCRGBA8 = 36,
    kTexFormatEACR = 41,
    kTexFormatEACRSigned = 42,
    kTexFormatEACRG = 43,
    kTexFormatEACRGSigned = 44,
    kTexFormatETC2RGB = 45,
    kTexFormatETC2RGBA1 = 46,
    kTexFormatETC2RGBA8 = 47,
    // Two groups of six (without, then with alpha), block edges 4, 5, 6, 8, 10 and 12 in each.
    kTexFormatASTCRGB4x4 = 48,
    kTexFormatASTCRGBA4x4 = 54,
    kTexFormatASTCRGBA12x12 = 59,

    // The converter's own byte order (alpha, blue, green, red); never a texture's format.
    kTexFormatABGR32 = 1000,
    // A grey byte, used only inside the conversion and scaling tables.
    kTexFormatLuminance8 = 1001,
};
