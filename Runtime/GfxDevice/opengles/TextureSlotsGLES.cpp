#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureUploadGLES.h"

namespace
{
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
        if (record != nullptr)
            m_Compute.barriers.RequireBefore(record->writeStamp, kBarrierTextureFetch);
        m_GL.BindTextureOnUnit(binding.textureUnit, record ? record->name : 0, record ? record->dimension : kTexDim2D);
    }
}

void GfxDeviceGLES::SetTextureSamplingParams(TextureID texture, const TextureSamplingDesc& sampling)
{
    if (sampling.dimension < kTexDim2D || sampling.dimension > kTexDimCubeArray)
        return;
    const TextureRecordGLES& record = GetOrCreateTextureRecord(sampling.dimension, texture);
    TextureFilterMode filter = sampling.filter;
    if (filter == TextureFilterMode::kTrilinear && !sampling.hasMipMaps)
        filter = TextureFilterMode::kBilinear;
    // Render textures are given their sampling each time they are set up: the same values need no bind.
    if (m_GL.HasTextureSampling(record.name, static_cast<int>(filter), sampling.wrap, sampling.anisotropy,
                                sampling.hasMipMaps, sampling.compareMode, sampling.mipBias, 0))
        return;
    m_GL.BindTextureOnUnit(0, record.name, record.dimension);
    m_GL.TextureSampling(record.dimension, static_cast<int>(filter), sampling.wrap, sampling.anisotropy,
                         sampling.hasMipMaps, sampling.compareMode, sampling.mipBias, 0);
}

void GfxDeviceGLES::BeginCPUTextureWrite(const TextureRecordGLES& record)
{
    // At once: the pending bits wait for the next draw or dispatch, after this upload.
    m_Compute.barriers.IssueIfStale(m_GL, record.writeStamp, kBarrierTextureUpdate);
}

void GfxDeviceGLES::EndCPUTextureWrite(TextureRecordGLES& record)
{
    record.writeStamp = m_Compute.barriers.Counter();
}

void GfxDeviceGLES::UploadTexture2D(TextureID texture, const TextureUpload2DDesc& upload)
{
    if (upload.format < 0 || upload.format >= kTextureFormatCount)
        return;
    TextureRecordGLES& record = GetOrCreateTextureRecord(kTexDim2D, texture);
    BeginCPUTextureWrite(record);
    UploadTextureLevels(m_GL, record, upload.format, upload.data, upload.dataSize, 0, upload.width, upload.height, 1,
                        std::max(upload.mipCount, 1), false);
    EndCPUTextureWrite(record);
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const GfxBulkData& data, int32_t mip, int32_t x,
                                           int32_t y, int32_t width, int32_t height, int32_t format,
                                           int32_t /*colorSpace*/)
{
    const GfxBulkDataReleaser release(data);
    if (format < 0 || format >= kTextureFormatCount)
        return;
    TextureRecordGLES& record = GetOrCreateTextureRecord(kTexDim2D, texture);
    BeginCPUTextureWrite(record);
    UploadTextureRegionConverted(m_GL, record, format, static_cast<const uint8_t*>(data.bytes),
                                 int64_t(data.ByteCount()), mip, x, y, width, height, false);
    EndCPUTextureWrite(record);
}

bool GfxDeviceGLES::UploadTextureCube(TextureID texture, const uint8_t* data, int64_t dataSize, int32_t faceDataSize,
                                      int32_t size, int32_t format, int32_t mipCount, uint32_t /*uploadFlags*/,
                                      int32_t /*colorSpace*/)
{
    if (format < 0 || format >= kTextureFormatCount || faceDataSize <= 0 || faceDataSize > dataSize / kCubeFaces)
        return false;
    TextureRecordGLES& record = GetOrCreateTextureRecord(kTexDimCube, texture);
    BeginCPUTextureWrite(record);
    UploadTextureLevels(m_GL, record, format, data, dataSize, faceDataSize, size, size, 1, std::max(mipCount, 1),
                        false);
    EndCPUTextureWrite(record);
    return true;
}

void GfxDeviceGLES::UploadTexture3D(TextureID texture, const GfxBulkData& data, int32_t width, int32_t height,
                                    int32_t depth, int32_t format, int32_t mipCount, uint32_t /*uploadFlags*/)
{
    const GfxBulkDataReleaser release(data);
    if (format < 0 || format >= kTextureFormatCount || !GraphicsCapsInstance()->has3DTextures)
        return;
    TextureRecordGLES& record = GetOrCreateTextureRecord(kTexDim3D, texture);
    BeginCPUTextureWrite(record);
    UploadTextureLevels(m_GL, record, format, static_cast<const uint8_t*>(data.bytes), int64_t(data.ByteCount()), 0,
                        width, height, depth, std::max(mipCount, 1), false);
    EndCPUTextureWrite(record);
}

void GfxDeviceGLES::UploadTexture2DArray(TextureID texture, const GfxBulkData& bulk, int64_t elementSize, int32_t width,
                                         int32_t height, int32_t elementCount, int32_t format, int32_t mipCount,
                                         uint32_t /*uploadFlags*/)
{
    const GfxBulkDataReleaser release(bulk);
    const auto* data = static_cast<const uint8_t*>(bulk.bytes);
    const auto dataSize = int64_t(bulk.ByteCount());
    if (format < 0 || format >= kTextureFormatCount || !GraphicsCapsInstance()->has2DArrayTextures ||
        elementCount <= 0 || elementSize <= 0 || elementSize > dataSize / elementCount)
        return;
    TextureRecordGLES& record = GetOrCreateTextureRecord(kTexDim2DArray, texture);
    BeginCPUTextureWrite(record);
    UploadTextureLevels(m_GL, record, format, data, dataSize, elementSize, width, height, elementCount,
                        std::max(mipCount, 1), false);
    EndCPUTextureWrite(record);
}

void GfxDeviceGLES::UploadTextureCubeArray(TextureID texture, const GfxBulkData& bulk, int64_t faceDataSize,
                                           int32_t faceSize, int32_t cubeCount, int32_t format, int32_t mipCount,
                                           uint32_t /*uploadFlags*/)
{
    const GfxBulkDataReleaser release(bulk);
    const auto* data = static_cast<const uint8_t*>(bulk.bytes);
    const auto dataSize = int64_t(bulk.ByteCount());
    if (format < 0 || format >= kTextureFormatCount || !GraphicsCapsInstance()->hasCubemapArrays || cubeCount <= 0 ||
        cubeCount > INT32_MAX / kCubeFaces || faceDataSize <= 0 || faceDataSize > dataSize / (cubeCount * kCubeFaces))
        return;
    TextureRecordGLES& record = GetOrCreateTextureRecord(kTexDimCubeArray, texture);
    // GL counts the faces of a cube array as its layers.
    BeginCPUTextureWrite(record);
    UploadTextureLevels(m_GL, record, format, data, dataSize, faceDataSize, faceSize, faceSize, cubeCount * kCubeFaces,
                        std::max(mipCount, 1), false);
    EndCPUTextureWrite(record);
}

GfxDevice::TileSize GfxDeviceGLES::CreateSparseTexture(TextureID texture, int32_t width, int32_t height, int32_t format,
                                                       int32_t mipCount)
{
    m_SparseTextures.erase(texture);
    if (format < 0 || format >= kTextureFormatCount || width <= 0 || height <= 0)
        return TileSize{1, 1};
    TextureRecordGLES& record = GetOrCreateTextureRecord(kTexDim2D, texture);
    const uint32_t row = m_GL.Tables().TextureFormatRow(format, false);
    record.formatRow = int32_t(row);
    record.width = width;
    record.height = height;
    record.depth = 1;
    record.mipCount = mipCount;
    // Without the sparse extension the page-size queries themselves are GL errors.
    if (!m_GL.gl.glTexPageCommitment)
        return TileSize{1, 1};
    m_GL.BindTextureOnUnit(0, record.name, kTexDim2D);
    int pageWidth = 0;
    int pageHeight = 0;
    int sparseLevels = 0;
    if (!m_GL.TextureStorageSparse(kTexDim2D, row, mipCount, width, height, &pageWidth, &pageHeight, &sparseLevels))
        return TileSize{1, 1};
    m_SparseTextures[texture] = {width, height, pageWidth, pageHeight, sparseLevels, int32_t(row)};
    return TileSize{pageWidth, pageHeight};
}

void GfxDeviceGLES::UploadSparseTextureTile(TextureID texture, int32_t tileX, int32_t tileY, int32_t mip,
                                            const GfxBulkData& data, int32_t /*rowBytes*/)
{
    const GfxBulkDataReleaser release(data);
    const auto it = m_SparseTextures.find(texture);
    if (it == m_SparseTextures.end() || mip < 0)
        return;
    const SparseTextureGLES& sparse = it->second;
    const TextureRecordGLES& record = GetOrCreateTextureRecord(kTexDim2D, texture);
    m_GL.BindTextureOnUnit(0, record.name, kTexDim2D);
    const int x = tileX * sparse.pageWidth;
    const int y = tileY * sparse.pageHeight;
    if (mip < sparse.sparseLevels)
        m_GL.CommitTexturePage(kTexDim2D, mip, x, y, 0, sparse.pageWidth, sparse.pageHeight, 1, data.bytes != nullptr);
    if (!data.bytes || data.size > INT32_MAX)
        return;
    const int width = std::min(sparse.pageWidth, std::max(1, sparse.width >> mip));
    const int height = std::min(sparse.pageHeight, std::max(1, sparse.height >> mip));
    m_GL.UploadTextureRegion(record.name, kTexDim2D, uint32_t(sparse.formatRow), mip, x, y, 0, width, height, 1,
                             int32_t(data.size), data.bytes);
}

void GfxDeviceGLES::RegisterNativeTexture(TextureID texture, void* nativeTexture, int32_t dimension)
{
    TextureRecordGLES* record = EnsureTextureRecord(texture);
    record->name = GLuint(reinterpret_cast<uintptr_t>(nativeTexture));
    record->dimension = dimension;
    record->ownedByDevice = false;
    // Its maker may have set its parameters.
    m_GL.ForgetTextureSampling(record->name);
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

bool GfxDeviceGLES::CheckTextureCopy(TextureID source, TextureID destination, const TextureRecordGLES*& sourceRecord,
                                     const TextureRecordGLES*& destinationRecord)
{
    sourceRecord = FindTextureRecord(source);
    destinationRecord = FindTextureRecord(destination);
    if (!sourceRecord || sourceRecord->name == 0)
    {
        ErrorString("Graphics.CopyTexture could not find source GL texture object. Maybe it is a RenderTexture that "
                    "is not created yet?");
        return false;
    }
    if (!destinationRecord || destinationRecord->name == 0)
    {
        ErrorString("Graphics.CopyTexture could not find destination GL texture object. Maybe it is a RenderTexture "
                    "that is not created yet?");
        return false;
    }
    const GLFormatDescGLES& from = m_GL.Tables().FormatDesc(uint32_t(sourceRecord->formatRow));
    const GLFormatDescGLES& to = m_GL.Tables().FormatDesc(uint32_t(destinationRecord->formatRow));
    if (from.bytes != to.bytes)
    {
        ErrorString(FormatToString("Graphics.CopyTexture can only copy between same texture format groups (OpenGL "
                                   "internal formats: src=%i, blockSize=%i ; dst=%i, blockSize=%i)",
                                   int(from.internalFormat), int(from.bytes), int(to.internalFormat), int(to.bytes))
                        .c_str());
        return false;
    }
    return true;
}

void GfxDeviceGLES::CopyTextureWhole(TextureID source, TextureID destination)
{
    const TextureRecordGLES* from = nullptr;
    const TextureRecordGLES* to = nullptr;
    if (!CheckTextureCopy(source, destination, from, to))
        return;
    // A 3D destination takes the source's depth; any other counts cube faces and array elements as slices.
    const bool volume = to->dimension == kTexDim3D;
    m_GL.CopyTextureImage({from->name, from->dimension, 0, 0, 0, 0}, {to->name, to->dimension, 0, 0, 0, 0}, from->width,
                          from->height, volume ? from->depth : 1, from->mipCount, volume ? 1 : from->depth);
}

void GfxDeviceGLES::CopyTextureElement(TextureID source, int32_t sourceElement, int32_t sourceMip,
                                       TextureID destination, int32_t destinationElement, int32_t destinationMip)
{
    const TextureRecordGLES* from = nullptr;
    const TextureRecordGLES* to = nullptr;
    if (!CheckTextureCopy(source, destination, from, to))
        return;
    m_GL.CopyTextureImage({from->name, from->dimension, sourceMip, sourceElement, 0, 0},
                          {to->name, to->dimension, destinationMip, destinationElement, 0, 0},
                          std::max(1, from->width >> sourceMip), std::max(1, from->height >> sourceMip), 1, 1, 1);
}

void GfxDeviceGLES::CopyTextureRegion(TextureID source, int32_t sourceElement, int32_t sourceMip, int32_t sourceX,
                                      int32_t sourceY, int32_t width, int32_t height, TextureID destination,
                                      int32_t destinationElement, int32_t destinationMip, int32_t destinationX,
                                      int32_t destinationY)
{
    const TextureRecordGLES* from = nullptr;
    const TextureRecordGLES* to = nullptr;
    if (!CheckTextureCopy(source, destination, from, to))
        return;
    m_GL.CopyTextureImage({from->name, from->dimension, sourceMip, sourceElement, sourceX, sourceY},
                          {to->name, to->dimension, destinationMip, destinationElement, destinationX, destinationY},
                          width, height, 1, 1, 1);
}

void GfxDeviceGLES::GenerateMips(RenderSurfaceBase* surface)
{
    if (!surface)
        return;
    if (const TextureRecordGLES* record = FindTextureRecord(surface->textureId); record && record->name != 0)
        m_GL.GenerateMipmap(record->name, record->dimension);
}

void GfxDeviceGLES::SetTextureDebugLabel(TextureID texture, const char* label)
{
    if (const TextureRecordGLES* record = FindTextureRecord(texture); record && record->name != 0)
        m_GL.SetObjectLabel(kGLLabelTexture, record->name, label);
}

void GfxDeviceGLES::SetResourceDebugLabel(GpuProgram* program, const char* label)
{
    const auto* glsl = dynamic_cast<const GlslGpuProgramGLES*>(program);
    if (glsl && glsl->IsSupported() && glsl->Program() != 0)
        m_GL.SetObjectLabel(kGLLabelProgram, glsl->Program(), label);
}

void GfxDeviceGLES::SetSurfaceDebugLabel(RenderSurfaceBase* surface, const char* label)
{
    if (!surface || !GetGraphicsCapsGLES().hasDebugLabel || (surface->flags & kSurfaceCreateNoStorage) != 0)
        return;
    if (surface->textureId == 0)
    {
        if (const GLuint renderbuffer = static_cast<RenderSurfaceGLES*>(surface)->renderbuffer; renderbuffer != 0)
            m_GL.SetObjectLabel(kGLLabelRenderbuffer, renderbuffer, label);
        return;
    }
    SetTextureDebugLabel(surface->textureId, label);
}

namespace
{
const DataBufferGLES* DataBufferOf(const GfxBuffer* buffer)
{
    if (!buffer)
        return nullptr;
    return buffer->target == kGfxBufferTargetIndex ? static_cast<const IndexBufferGLES*>(buffer)->Data()
                                                   : static_cast<const VertexBufferGLES*>(buffer)->Data();
}
} // namespace

void GfxDeviceGLES::SetBufferDebugLabel(GfxBuffer* buffer, const char* label)
{
    if (const DataBufferGLES* data = DataBufferOf(buffer); data && data->Name() != 0)
        m_GL.SetObjectLabel(kGLLabelBuffer, data->Name(), label);
}

void* GfxDeviceGLES::GetNativeBufferPointer(GfxBuffer* buffer) const
{
    const DataBufferGLES* data = DataBufferOf(buffer);
    return data ? reinterpret_cast<void*>(uintptr_t(data->Name())) : nullptr;
}
