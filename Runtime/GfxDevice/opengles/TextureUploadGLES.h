#pragma once
#include <cstdint>

class GLWrapperGLES;
struct GraphicsCaps;
struct GraphicsCapsGLES;
struct TextureRecordGLES;

// The texture format actually sent to GL for an engine format on this device: formats GL cannot take
// as they are are converted, and compressed formats the device lacks are decompressed.
int32_t UploadFormatFor(const GraphicsCaps& caps, const GraphicsCapsGLES& gles, int32_t format);

// Uploads every face or layer and mip level of a texture from data of dataSize bytes (each image after
// the last, levels in order) into the record's GL texture and stores the upload format, size and mip
// count in the record. Levels the data does not hold are not uploaded. Returns the bytes uploaded.
int64_t UploadTextureLevels(GLWrapperGLES& gl, TextureRecordGLES& record, int32_t format, const uint8_t* data,
                            int64_t dataSize, int64_t imageStride, int32_t width, int32_t height, int32_t depth,
                            int32_t mipCount, bool sRGB);

// One region of one mip level of a 2D texture, converted to the upload format when it differs.
void UploadTextureRegionConverted(GLWrapperGLES& gl, const TextureRecordGLES& record, int32_t format,
                                  const uint8_t* data, int64_t dataSize, int32_t mip, int32_t x, int32_t y,
                                  int32_t width, int32_t height, bool sRGB);
