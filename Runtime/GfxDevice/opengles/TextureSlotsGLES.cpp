#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/TextureUploadGLES.h"

namespace
{
constexpr int32_t kFilterBilinear = 1;
constexpr int32_t kFilterTrilinear = 2;
constexpr int kCubeFaces = 6;
} // namespace

TextureRecordGLES& GfxDeviceGLES::GetOrCreateTextureRecord(int32_t dimension, TextureID texture)
{
    TextureRecordGLES* record = FindTextureRecord(texture);
    if (!record)
        record = EnsureTextureRecord(texture);
    if (record->name == 0)
    {
        record->name = m_GL.GenTexture();
        record->dimension = dimension;
        record->ownedByDevice = true;
    }
    return *record;
}

void GfxDeviceGLES::SetTextures(int32_t /*shaderStage*/, int32_t count, const TextureBinding* textures)
{
    const int units = std::min(GraphicsCapsInstance()->maxTextureUnits, kGLMaxTextureUnits);
    for (int32_t i = 0; i < count; ++i)
    {
        const TextureBinding& binding = textures[i];
        if (binding.textureUnit < 0 || binding.textureUnit >= units)
            continue;
        const TextureRecordGLES* record = FindTextureRecord(binding.texture);
        m_GL.BindTextureOnUnit(binding.textureUnit, record ? record->name : 0, record ? record->dimension : kTexDim2D);
    }
}

void GfxDeviceGLES::SetTextureSamplingParams(TextureID texture, int32_t dimension, int32_t filter, int32_t wrap,
                                             int32_t anisotropy, float mipBias, bool hasMipMaps, int32_t /*unused*/,
                                             int32_t compareMode)
{
    if (dimension < kTexDim2D || dimension > kTexDimCubeArray)
        return;
    const TextureRecordGLES& record = GetOrCreateTextureRecord(dimension, texture);
    m_GL.BindTextureOnUnit(0, record.name, record.dimension);
    if (filter == kFilterTrilinear && !hasMipMaps)
        filter = kFilterBilinear;
    m_GL.TextureSampling(record.dimension, filter, wrap, anisotropy, hasMipMaps, compareMode, mipBias, 0);
}

void GfxDeviceGLES::UploadTexture2D(TextureID texture, int32_t /*dimension*/, const uint8_t* data, int64_t dataSize,
                                    int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                    uint32_t /*uploadFlags*/)
{
    if (format < 0 || format >= kTextureFormatCount)
        return;
    TextureRecordGLES& record = GetOrCreateTextureRecord(kTexDim2D, texture);
    UploadTextureLevels(m_GL, record, format, data, dataSize, 0, width, height, 1, std::max(mipCount, 1), false);
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int64_t dataSize, int32_t mip,
                                           int32_t x, int32_t y, int32_t width, int32_t height, int32_t format)
{
    if (format < 0 || format >= kTextureFormatCount)
        return;
    const TextureRecordGLES& record = GetOrCreateTextureRecord(kTexDim2D, texture);
    UploadTextureRegionConverted(m_GL, record, format, data, dataSize, mip, x, y, width, height, false);
}

void GfxDeviceGLES::UploadTextureCube(TextureID texture, const uint8_t* data, int64_t dataSize, int32_t faceDataSize,
                                      int32_t size, int32_t format, int32_t mipCount, uint32_t /*uploadFlags*/)
{
    if (format < 0 || format >= kTextureFormatCount || faceDataSize <= 0 || faceDataSize > dataSize / kCubeFaces)
        return;
    TextureRecordGLES& record = GetOrCreateTextureRecord(kTexDimCube, texture);
    UploadTextureLevels(m_GL, record, format, data, dataSize, faceDataSize, size, size, 1, std::max(mipCount, 1),
                        false);
}

void GfxDeviceGLES::RegisterNativeTexture(TextureID texture, void* nativeTexture, int32_t dimension)
{
    TextureRecordGLES* record = EnsureTextureRecord(texture);
    record->name = GLuint(reinterpret_cast<uintptr_t>(nativeTexture));
    record->dimension = dimension;
    record->ownedByDevice = false;
}

void GfxDeviceGLES::UnregisterNativeTexture(TextureID texture)
{
    RemoveTextureRecord(texture);
}

void* GfxDeviceGLES::GetNativeTexturePointer(TextureID texture) const
{
    const TextureRecordGLES* record = FindTextureRecord(texture);
    return record ? reinterpret_cast<void*>(uintptr_t(record->name)) : nullptr;
}
