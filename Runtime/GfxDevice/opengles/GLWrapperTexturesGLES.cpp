#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;
constexpr GLenum kTextureLodBias = 0x8501;
constexpr GLenum kTextureSRGBDecode = 0x8A48;
constexpr GLenum kTextureSparse = 0x91A6;
constexpr GLenum kVirtualPageSizeX = 0x9195;
constexpr GLenum kVirtualPageSizeY = 0x9196;
constexpr GLenum kNumSparseLevels = 0x91AA;

bool IsArrayDimension(int dimension)
{
    return dimension == kTexDim2DArray || dimension == kTexDimCubeArray;
}

bool Uses3DStorage(int dimension)
{
    return dimension == kTexDim3D || IsArrayDimension(dimension);
}

int MipCountOfSize(int size)
{
    int count = 1;
    while (size > 1)
    {
        size >>= 1;
        ++count;
    }
    return count;
}

// Binds a texture on the active unit for the scope and puts the unit's previous texture back.
class ScopedTextureBinding
{
public:
    ScopedTextureBinding(GLWrapperGLES& gl, GLuint texture, int dimension, GLuint previous, int previousDimension)
        : m_GL(gl), m_Previous(previous), m_PreviousDimension(previousDimension)
    {
        m_GL.BindTexture(texture, dimension);
    }
    ~ScopedTextureBinding() { m_GL.BindTexture(m_Previous, m_PreviousDimension); }
    ScopedTextureBinding(const ScopedTextureBinding&) = delete;
    ScopedTextureBinding& operator=(const ScopedTextureBinding&) = delete;

private:
    GLWrapperGLES& m_GL;
    GLuint m_Previous;
    int m_PreviousDimension;
};
} // namespace

int TextureStorageLevelCount(const GLEnumTablesGLES& tables, uint32_t formatRow, int dimension, int mipCount)
{
    if (mipCount < 2)
        return mipCount;
    int blockSize = 1;
    if (formatRow == 45 || formatRow == 46 || formatRow == 49 || formatRow == 50)
        blockSize = 16;
    else if (formatRow == 47 || formatRow == 48 || formatRow == 51 || formatRow == 52)
        blockSize = dimension == kTexDim2D ? 8 : 16;
    else if (tables.FormatDesc(formatRow).flags & kGLFormatDropsSmallestMips)
        blockSize = 4;
    const int smallest = MipCountOfSize(blockSize);
    return mipCount < smallest ? 1 : mipCount - smallest + 1;
}

GLuint GLWrapperGLES::GenTexture()
{
    GLuint texture = 0;
    gl.glGenTextures(1, &texture);
    // A name GL gives again belongs to a new texture with GL's default parameters.
    m_TextureSampling.erase(texture);
    return texture;
}

GLuint GLWrapperGLES::CreateTexture(int dimension, uint32_t formatRow, int mipCount, int width, int height, int depth)
{
    const GLuint texture = GenTexture();
    TextureStorage(texture, dimension, formatRow, mipCount, width, height, depth);
    return texture;
}

int GLWrapperGLES::TextureStorage(GLuint texture, int dimension, uint32_t formatRow, int mipCount, int width,
                                  int height, int depth)
{
    const int levels = TextureStorageLevelCount(*m_Tables, formatRow, dimension, mipCount);
    const GLFormatDescGLES& desc = m_Tables->FormatDesc(formatRow);
    const GraphicsCapsGLES& gles = *m_CapsGLES;
    const GLenum target = m_Tables->TextureTarget(dimension);
    ScopedTextureBinding binding(*this, texture, dimension, m_Textures[m_ActiveUnit],
                                 m_TextureDimensions[m_ActiveUnit]);

    if (gles.hasTextureStorage)
    {
        GLint immutable = GL_FALSE;
        gl.glGetTexParameteriv(target, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
        if (immutable == GL_TRUE)
            return levels;
    }
    m_TextureSampling.erase(texture);
    gl.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipCount > 1 ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    gl.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (gles.isAboveES2)
        gl.glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    if (m_Caps->hasMipMaxLevel)
        gl.glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, levels - 1);

    if (desc.flags & kGLFormatImmutableStorage)
    {
        const int count = gles.hasTextureMaxLevel ? mipCount : levels;
        if (Uses3DStorage(dimension))
            gl.glTexStorage3D(target, count, desc.internalFormat, width, height, depth);
        else
            gl.glTexStorage2D(target, count, desc.internalFormat, width, height);
        return levels;
    }

    const bool es2 = m_Level == kGLESLevelES20;
    const GLenum internal = es2 ? desc.externalFormat : desc.internalFormat;
    const bool compressed = (desc.flags & kGLFormatCompressed) != 0;
    const auto specify2D = [&](GLenum imageTarget)
    {
        if (compressed)
            gl.glCompressedTexImage2D(imageTarget, 0, desc.internalFormat, width, height, 0, 0, nullptr);
        else
            gl.glTexImage2D(imageTarget, 0, static_cast<GLint>(internal), width, height, 0, desc.externalFormat,
                            desc.type, nullptr);
    };
    if (dimension == kTexDim2D)
        specify2D(target);
    else if (dimension == kTexDimCube)
    {
        for (GLenum face = 0; face < 6; ++face)
            specify2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
    }
    else if (!compressed)
        gl.glTexImage3D(target, 0, static_cast<GLint>(internal), width, height, depth, 0, desc.externalFormat,
                        desc.type, nullptr);
    if (mipCount >= 2)
        gl.glGenerateMipmap(target);
    return levels;
}

bool GLWrapperGLES::TextureStorageSparse(int dimension, uint32_t formatRow, int levels, int width, int height,
                                         int* pageWidth, int* pageHeight, int* sparseLevels)
{
    const GLFormatDescGLES& desc = m_Tables->FormatDesc(formatRow);
    const GLenum target = m_Tables->TextureTarget(dimension);
    GLint pageX = 0;
    GLint pageY = 0;
    gl.glGetInternalformativ(target, desc.internalFormat, kVirtualPageSizeX, 1, &pageX);
    gl.glGetInternalformativ(target, desc.internalFormat, kVirtualPageSizeY, 1, &pageY);
    *pageWidth = pageX;
    *pageHeight = pageY;
    const bool widthFits = pageX == 0 ? width == 0 : width % pageX == 0;
    const bool heightFits = pageY == 0 ? height == 0 : height % pageY == 0;
    if (!widthFits || !heightFits)
    {
        ErrorString(FormatToString("Sparse textures on OpenGL must be multiple of tile size. Tile size for this format "
                                   "is %ix%i; trying to create texture of size %ix%i",
                                   pageX, pageY, width, height)
                        .c_str());
        return false;
    }
    gl.glTexParameteri(target, kTextureSparse, GL_TRUE);
    gl.glTexStorage2D(target, levels, desc.internalFormat, width, height);
    GLint sparse = 0;
    gl.glGetTexParameteriv(target, kNumSparseLevels, &sparse);
    *sparseLevels = sparse;
    if (sparse < levels)
        CommitTexturePage(dimension, sparse, 0, 0, 0, std::max(width >> sparse, 1), std::max(height >> sparse, 1), 1,
                          true);
    return true;
}

void GLWrapperGLES::CommitTexturePage(int dimension, int level, int x, int y, int z, int width, int height, int depth,
                                      bool commit)
{
    if (gl.glTexPageCommitment)
        gl.glTexPageCommitment(m_Tables->TextureTarget(dimension), level, x, y, z, width, height, depth,
                               commit ? GL_TRUE : GL_FALSE);
}

void GLWrapperGLES::UploadTexture(GLuint texture, int dimension, int faceOrSlice, uint32_t formatRow, int level,
                                  int width, int height, int depth, int imageSize, const void* data)
{
    const GLFormatDescGLES& desc = m_Tables->FormatDesc(formatRow);
    const GLenum target = dimension == kTexDimCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(faceOrSlice)
                                                   : m_Tables->TextureTarget(dimension);
    ScopedTextureBinding binding(*this, texture, dimension, m_Textures[m_ActiveUnit],
                                 m_TextureDimensions[m_ActiveUnit]);
    const bool compressed = (desc.flags & kGLFormatCompressed) != 0;
    const bool arrays = IsArrayDimension(dimension);
    if (desc.flags & kGLFormatImmutableStorage)
    {
        if (compressed && arrays)
            gl.glCompressedTexSubImage3D(target, level, 0, 0, faceOrSlice, width, height, depth, desc.internalFormat,
                                         imageSize, data);
        else if (compressed)
            gl.glCompressedTexSubImage2D(target, level, 0, 0, width, height, desc.internalFormat, imageSize, data);
        else if (arrays)
            gl.glTexSubImage3D(target, level, 0, 0, faceOrSlice, width, height, depth, desc.externalFormat, desc.type,
                               data);
        else if (dimension == kTexDim3D)
            gl.glTexSubImage3D(target, level, 0, 0, 0, width, height, depth, desc.externalFormat, desc.type, data);
        else
            gl.glTexSubImage2D(target, level, 0, 0, width, height, desc.externalFormat, desc.type, data);
        return;
    }
    const GLint internal = static_cast<GLint>(m_Level == kGLESLevelES20 ? desc.externalFormat : desc.internalFormat);
    if (compressed)
        gl.glCompressedTexImage2D(target, level, desc.internalFormat, width, height, 0, imageSize, data);
    else if (dimension == kTexDim3D)
        gl.glTexImage3D(target, level, internal, width, height, depth, 0, desc.externalFormat, desc.type, data);
    else if (arrays)
        gl.glTexSubImage3D(target, level, 0, 0, faceOrSlice, width, height, depth, desc.externalFormat, desc.type,
                           data);
    else
        gl.glTexImage2D(target, level, internal, width, height, 0, desc.externalFormat, desc.type, data);
}

void GLWrapperGLES::UploadTextureRegion(GLuint texture, int dimension, uint32_t formatRow, int level, int x, int y,
                                        int z, int width, int height, int depth, int imageSize, const void* data)
{
    const GLFormatDescGLES& desc = m_Tables->FormatDesc(formatRow);
    const GLenum target = m_Tables->TextureTarget(dimension);
    ScopedTextureBinding binding(*this, texture, dimension, m_Textures[m_ActiveUnit],
                                 m_TextureDimensions[m_ActiveUnit]);
    if (desc.flags & kGLFormatCompressed)
        gl.glCompressedTexSubImage2D(target, level, x, y, width, height, desc.internalFormat, imageSize, data);
    else if (dimension == kTexDim3D)
        gl.glTexSubImage3D(target, level, x, y, z, width, height, depth, desc.externalFormat, desc.type, data);
    else
        gl.glTexSubImage2D(target, level, x, y, width, height, desc.externalFormat, desc.type, data);
}

void GLWrapperGLES::CopyTextureImage(const TextureImageRef& source, const TextureImageRef& destination, int width,
                                     int height, int depth, int mipCount, int sliceCount)
{
    if (!m_CapsGLES->hasCopyImage || !gl.glCopyImageSubData)
        return;
    const GLenum sourceTarget = m_Tables->TextureTarget(source.dimension);
    const GLenum destinationTarget = m_Tables->TextureTarget(destination.dimension);
    for (int s = 0; s < sliceCount; ++s)
    {
        for (int m = 0; m < mipCount; ++m)
        {
            const int d = destination.dimension == kTexDim3D ? std::max(depth >> m, 1) : depth;
            gl.glCopyImageSubData(source.texture, sourceTarget, source.mip + m, source.x, source.y, source.sliceOrZ + s,
                                  destination.texture, destinationTarget, destination.mip + m, destination.x,
                                  destination.y, destination.sliceOrZ + s, std::max(width >> m, 1),
                                  std::max(height >> m, 1), d);
        }
    }
}

void GLWrapperGLES::GenerateMipmap(GLuint texture, int dimension)
{
    ScopedTextureBinding binding(*this, texture, dimension, m_Textures[m_ActiveUnit],
                                 m_TextureDimensions[m_ActiveUnit]);
    gl.glGenerateMipmap(m_Tables->TextureTarget(dimension));
}

void GLWrapperGLES::DeleteTexture(GLuint& texture)
{
    if (texture == 0 || texture == kGLInvalidName)
    {
        texture = kGLInvalidName;
        return;
    }
    const GLuint active = m_ActiveUnit;
    bool switched = false;
    const int units = std::min(m_Caps->maxTextureUnits, kGLMaxTextureUnits);
    for (int unit = 0; unit < units; ++unit)
    {
        if (m_Textures[unit] != texture)
            continue;
        BindTextureOnUnit(unit, 0, m_TextureDimensions[unit]);
        switched = true;
    }
    if ((switched || !m_Caching) && active < static_cast<GLuint>(kGLMaxTextureUnits))
        ActivateTextureUnit(static_cast<int>(active));
    m_TextureSampling.erase(texture);
    gl.glDeleteTextures(1, &texture);
    texture = kGLInvalidName;
}

void GLWrapperGLES::TextureSampling(int dimension, int filter, int wrap, int anisotropy, bool hasMipMaps,
                                    int compareMode, float mipBias, int sRGBDecode)
{
    const TextureSamplingState sampling{filter, wrap, anisotropy, compareMode, sRGBDecode, mipBias, hasMipMaps};
    const GLuint bound = m_Textures[m_ActiveUnit];
    if (bound != 0 && bound != kGLInvalidName)
    {
        const auto [applied, inserted] = m_TextureSampling.try_emplace(bound, sampling);
        if (!inserted && m_Caching && applied->second == sampling)
            return;
        applied->second = sampling;
    }
    const GLenum target = m_Tables->TextureTarget(dimension);
    const GLint wrapValue = static_cast<GLint>(GLWrap(wrap));
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_S, wrapValue);
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_T, wrapValue);
    if (m_Caps->has3DTextures)
        gl.glTexParameteri(target, GL_TEXTURE_WRAP_R, wrapValue);
    gl.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GLMagFilter(filter)));
    gl.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GLMinFilter(filter, hasMipMaps)));
    if (anisotropy > 0 && m_Caps->hasAnisotropicFiltering)
        gl.glTexParameteri(target, kTextureMaxAnisotropy, std::min(anisotropy, m_Caps->maxAnisotropy));
    if (m_Caps->hasMipLevelBias)
        gl.glTexParameterf(target, kTextureLodBias, mipBias);
    if (m_Caps->hasShadowCompareSampling)
    {
        if (compareMode == 0)
        {
            gl.glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            gl.glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        else if (compareMode == 1)
            gl.glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    }
    if (m_CapsGLES->hasSRGBDecode)
        gl.glTexParameteri(target, kTextureSRGBDecode, static_cast<GLint>(GLSRGBDecode(sRGBDecode)));
}

void GLWrapperGLES::TextureSwizzle(int dimension, int preset)
{
    const GLenum target = m_Tables->TextureTarget(dimension);
    const uint32_t* sources = GLSwizzlePreset(preset);
    const GLenum channels[4] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A};
    for (int i = 0; i < 4; ++i)
        gl.glTexParameteri(target, channels[i], static_cast<GLint>(sources[i]));
}

GLuint GLWrapperGLES::CreateSampler(int filter, int wrap, int anisotropy)
{
    GLuint sampler = 0;
    gl.glGenSamplers(1, &sampler);
    const GLint wrapValue = static_cast<GLint>(GLWrap(wrap));
    gl.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrapValue);
    gl.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrapValue);
    if (m_Caps->has3DTextures)
        gl.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, wrapValue);
    gl.glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GLMagFilter(filter)));
    gl.glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GLMinFilter(filter, false)));
    if (anisotropy > 0 && m_Caps->hasAnisotropicFiltering)
        gl.glSamplerParameteri(sampler, kTextureMaxAnisotropy, std::min(anisotropy, m_Caps->maxAnisotropy));
    return sampler;
}

void GLWrapperGLES::DeleteSampler(GLuint& sampler)
{
    if (sampler != 0 && sampler != kGLInvalidName)
        gl.glDeleteSamplers(1, &sampler);
    sampler = kGLInvalidName;
}

GLuint GLWrapperGLES::CreateRenderbuffer(int samples, uint32_t formatRow, int width, int height)
{
    const GLFormatDescGLES& desc = m_Tables->FormatDesc(formatRow);
    GLuint renderbuffer = 0;
    gl.glGenRenderbuffers(1, &renderbuffer);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    if (samples > 1 && m_Caps->hasMultisampling)
        gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, desc.internalFormat, width, height);
    else
        gl.glRenderbufferStorage(GL_RENDERBUFFER, desc.internalFormat, width, height);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return renderbuffer;
}

void GLWrapperGLES::DeleteRenderbuffer(GLuint& renderbuffer)
{
    if (renderbuffer != 0 && renderbuffer != kGLInvalidName)
    {
        gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
        gl.glDeleteRenderbuffers(1, &renderbuffer);
    }
    renderbuffer = kGLInvalidName;
}
