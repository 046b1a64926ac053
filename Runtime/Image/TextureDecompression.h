#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/TextureFormat.h"

// The CPU fallback for compressed formats the graphics device cannot sample: the devices decompress
// such levels before uploading them, and the texture code reads pixels out of compressed levels with
// the same decoder. Decoding keeps only per-call state, so several threads may decompress at once.

// True for a block-compressed format that the device's capability table marks unsupported.
bool IsCompressedFormatUnsupported(TextureFormat format);

// Prints the console warning of the format's family that its texture is being decompressed.
void PrintDecompressionWarning(TextureFormat format);

// Decodes one width x height level of a compressed format from the sourceSize bytes at source into
// RGBA32 pixels; destination rows are destinationRowPixels x 4 bytes apart and at most destinationRows
// of them exist. True for the PVRTC, ETC, ETC2 and ASTC (LDR) families; false, leaving the destination untouched,
// for every other format and for a source too short for the level. The destination format is not
// used: the output is always RGBA32.
bool DecompressNativeTextureFormat(TextureFormat format, TextureFormat destinationFormat, int32_t width, int32_t height,
                                   const uint8_t* source, size_t sourceSize, int32_t destinationRowPixels,
                                   int32_t destinationRows, uint8_t* destination);
