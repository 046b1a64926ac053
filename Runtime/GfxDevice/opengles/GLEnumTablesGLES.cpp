#include "Runtime/GfxDevice/opengles/GLEnumTablesGLES.h"

#include <algorithm>
#include <iterator>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/GfxDevice/TextureFormatTable.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
// Values of extensions and desktop GL that the ES 3.2 header does not carry.
constexpr uint32_t kSRGB_EXT = 0x8C40;
constexpr uint32_t kSRGBAlpha_EXT = 0x8C42;
constexpr uint32_t kBGRA_EXT = 0x80E1;
constexpr uint32_t kBGRA8_EXT = 0x93A1;
constexpr uint32_t kHalfFloatOES = 0x8D61;
constexpr uint32_t kR16 = 0x822A;
constexpr uint32_t kAlpha8 = 0x803C;
constexpr uint32_t kAlpha16 = 0x803E;
constexpr uint32_t kDepth16NonlinearNV = 0x8E2C;
constexpr uint32_t kCoverageComponent4NV = 0x8ED1;
constexpr uint32_t kDXT1 = 0x83F0;
constexpr uint32_t kDXT3 = 0x83F2;
constexpr uint32_t kDXT5 = 0x83F3;
constexpr uint32_t kSRGBDXT1 = 0x8C4C;
constexpr uint32_t kSRGBDXT3 = 0x8C4E;
constexpr uint32_t kSRGBDXT5 = 0x8C4F;
constexpr uint32_t kRGTC1 = 0x8DBB;
constexpr uint32_t kRGTC2 = 0x8DBD;
constexpr uint32_t kBPTCFloat = 0x8E8F;
constexpr uint32_t kBPTCUnorm = 0x8E8C;
constexpr uint32_t kSRGBBPTCUnorm = 0x8E8D;
constexpr uint32_t kPVRTCRGB4 = 0x8C00;
constexpr uint32_t kPVRTCRGB2 = 0x8C01;
constexpr uint32_t kPVRTCRGBA4 = 0x8C02;
constexpr uint32_t kPVRTCRGBA2 = 0x8C03;
constexpr uint32_t kSRGBPVRTC2 = 0x8A54;
constexpr uint32_t kSRGBPVRTC4 = 0x8A55;
constexpr uint32_t kSRGBAlphaPVRTC2 = 0x8A56;
constexpr uint32_t kSRGBAlphaPVRTC4 = 0x8A57;
constexpr uint32_t kATCRGB = 0x8C92;
constexpr uint32_t kATCRGBAInterpolated = 0x87EE;
constexpr uint32_t kETC1 = 0x8D64;
constexpr uint32_t kMultisample = 0x809D;
constexpr uint32_t kLineSmooth = 0x0B20;
constexpr uint32_t kFramebufferSRGB = 0x8DB9;
constexpr uint32_t kPolygonOffsetLine = 0x2A02;
constexpr uint32_t kTextureCubeMapSeamless = 0x884F;
constexpr uint32_t kProgramPointSize = 0x8642;
constexpr uint32_t kDecodeEXT = 0x8A49;
constexpr uint32_t kSkipDecodeEXT = 0x8A4A;
constexpr uint32_t kBufferObjectEXT = 0x9151;
constexpr uint32_t kShaderObjectEXT = 0x8B48;
constexpr uint32_t kProgramObjectEXT = 0x8B40;
constexpr uint32_t kVertexArrayObjectEXT = 0x9154;
constexpr uint32_t kQueryObjectEXT = 0x9153;

constexpr uint32_t kASTC[6][2] = {
    {GL_COMPRESSED_RGBA_ASTC_4x4, GL_COMPRESSED_SRGB8_ALPHA8_ASTC_4x4},
    {GL_COMPRESSED_RGBA_ASTC_5x5, GL_COMPRESSED_SRGB8_ALPHA8_ASTC_5x5},
    {GL_COMPRESSED_RGBA_ASTC_6x6, GL_COMPRESSED_SRGB8_ALPHA8_ASTC_6x6},
    {GL_COMPRESSED_RGBA_ASTC_8x8, GL_COMPRESSED_SRGB8_ALPHA8_ASTC_8x8},
    {GL_COMPRESSED_RGBA_ASTC_10x10, GL_COMPRESSED_SRGB8_ALPHA8_ASTC_10x10},
    {GL_COMPRESSED_RGBA_ASTC_12x12, GL_COMPRESSED_SRGB8_ALPHA8_ASTC_12x12},
};

constexpr uint8_t kTextureFormatRows[62] = {0,  13, 18, 1,  3,  9,  25, 15, 5,  14, 34, 36, 38, 17, 7,  19,
                                            20, 21, 22, 23, 25, 0,  0,  24, 42, 43, 40, 41, 0,  0,  45, 49,
                                            47, 51, 55, 53, 54, 0,  0,  0,  0,  63, 64, 65, 66, 57, 59, 61,
                                            67, 69, 71, 73, 75, 77, 67, 69, 71, 73, 75, 77, 0,  0};
constexpr uint32_t kRenderTextureFormatRows[23] = {
    3, 0, 21, 0, 15, 17, 16, 0, 11, 0, 0, 25, 23, 20, 22, 19, 12, 29, 28, 27, 7, kGLNoFormatRow, 26};
constexpr uint32_t kDepthFormatRows[3] = {0, 30, 31};

// The rows of the internal formats that have one of their own.
constexpr uint32_t kInternalFormatRows[][2] = {
    {GL_RGB8, 1},
    {GL_SRGB8, 2},
    {kSRGBAlpha_EXT, 4},
    {GL_SRGB8_ALPHA8, 4},
    {kBGRA8_EXT, 7},
    {GL_RGB10_A2, 11},
    {GL_ALPHA, 13},
    {kAlpha8, 13},
    {kAlpha16, 14},
    {GL_RGB565, 15},
    {GL_RGB5_A1, 16},
    {GL_RGBA4, 17},
    {kR16, 19},
    {GL_R16F, 19},
    {GL_RG16F, 20},
    {GL_RGBA16F, 21},
    {GL_R32F, 22},
    {GL_RG32F, 23},
    {GL_RGB32F, 24},
    {GL_RGBA32F, 25},
    {GL_R11F_G11F_B10F, 26},
    {GL_DEPTH_COMPONENT16, 30},
    {kDepth16NonlinearNV, 30},
    {GL_DEPTH_COMPONENT24, 31},
    {GL_DEPTH24_STENCIL8, 31},
    {kDXT1, 34},
    {kSRGBDXT1, 35},
    {kDXT3, 36},
    {kSRGBDXT3, 37},
    {kDXT5, 38},
    {kSRGBDXT5, 39},
    {kRGTC1, 40},
    {kRGTC2, 41},
    {kBPTCFloat, 42},
    {kBPTCUnorm, 43},
    {kSRGBBPTCUnorm, 44},
    {kPVRTCRGB2, 45},
    {kSRGBPVRTC2, 46},
    {kPVRTCRGB4, 47},
    {kSRGBPVRTC4, 48},
    {kPVRTCRGBA2, 49},
    {kSRGBAlphaPVRTC2, 50},
    {kPVRTCRGBA4, 51},
    {kSRGBAlphaPVRTC4, 52},
    {kATCRGB, 53},
    {kATCRGBAInterpolated, 54},
    {kETC1, 55},
    {GL_COMPRESSED_RGB8_ETC2, 57},
    {GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, 59},
    {GL_COMPRESSED_RGBA8_ETC2_EAC, 61},
    {GL_COMPRESSED_R11_EAC, 63},
    {GL_COMPRESSED_SIGNED_R11_EAC, 64},
    {GL_COMPRESSED_RG11_EAC, 65},
    {GL_COMPRESSED_SIGNED_RG11_EAC, 66},
};

} // namespace

namespace
{
constexpr int kFirstCompressedRow = 34;
constexpr int kASTCRowCount = 12;

// Rows 0 to 33: the uncompressed colour formats, then depth and stencil.
void FillUncompressedRows(GLFormatDescGLES* formats, const GraphicsCaps& caps, const GraphicsCapsGLES& gles, int level)
{
    const bool l1 = level == kGLESLevelES20;
    const bool desktop = level >= kGLESLevelDesktopFirst;
    const bool storage = gles.hasTextureStorage;
    const uint32_t s = storage ? kGLFormatImmutableStorage : 0u;
    const bool e = !l1 || storage;
    const uint32_t half = l1 ? kHalfFloatOES : GL_HALF_FLOAT;
    const uint32_t srgbInternal = e ? GL_SRGB8 : kSRGB_EXT;
    const uint32_t srgbExternal = !e && caps.hasSRGBReadWrite ? kSRGB_EXT : GL_RGB;
    const uint32_t srgbAlphaInternal = e ? GL_SRGB8_ALPHA8 : kSRGBAlpha_EXT;
    const uint32_t srgbAlphaExternal = !e && caps.hasSRGBReadWrite ? kSRGBAlpha_EXT : GL_RGBA;
    const bool bgraOrder = gles.textureSwizzleLevel == 1;
    const uint32_t bgraInternal = bgraOrder ? (desktop   ? GL_RGBA8
                                               : storage ? kBGRA8_EXT
                                                         : kBGRA_EXT)
                                            : (e ? GL_RGBA8 : GL_RGBA);
    const uint32_t bgraExternal = bgraOrder ? kBGRA_EXT : GL_RGBA;
    const bool swizzled = gles.textureSwizzleLevel == 2;
    const uint32_t alphaFlags = !l1 && storage && gles.textureSwizzleLevel != 0 ? kGLFormatImmutableStorage : 0u;
    const uint32_t depth16 = gles.hasDepthNonlinear ? kDepth16NonlinearNV : GL_DEPTH_COMPONENT16;
    const bool packed = gles.hasPackedDepthStencil;
    const uint32_t depth24 = packed ? GL_DEPTH24_STENCIL8 : gles.hasDepth24 ? GL_DEPTH_COMPONENT24 : depth16;
    const uint32_t depth24Type = packed ? GL_UNSIGNED_INT_24_8 : gles.hasDepth24 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;

    const GLFormatDescGLES rows[] = {
        {0, 0, 0, 0, 0, 0},
        {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, s, 3, 3},
        {srgbInternal, srgbExternal, GL_UNSIGNED_BYTE, s, 3, 3},
        {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, s, 4, 4},
        {srgbAlphaInternal, srgbAlphaExternal, GL_UNSIGNED_BYTE, s, 4, 4},
        {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, s, 5, 3},
        {srgbInternal, srgbExternal, GL_UNSIGNED_BYTE, s, 5, 3},
        {bgraInternal, bgraExternal, GL_UNSIGNED_BYTE, s, 6, 4},
        {srgbAlphaInternal, bgraExternal, GL_UNSIGNED_BYTE, s, 6, 4},
        {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, s, 8, 4},
        {srgbAlphaInternal, GL_RGBA, GL_UNSIGNED_BYTE, s, 8, 4},
        {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, s, 4, 4},
        {GL_R8, GL_RED, GL_UNSIGNED_BYTE, s, 1, 1},
        {swizzled ? uint32_t(GL_R8) : uint32_t(GL_ALPHA), swizzled ? uint32_t(GL_RED) : uint32_t(GL_ALPHA),
         GL_UNSIGNED_BYTE, alphaFlags, 7, 1},
        {kR16, GL_RED, GL_UNSIGNED_SHORT, s, 7, 2},
        {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, s, 3, 2},
        {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, s, 4, 2},
        {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, s, 4, 2},
        {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, s, 6, 2},
        {GL_R16F, GL_RED, half, s | kGLFormatFloat16, 1, 2},
        {GL_RG16F, GL_RG, half, s | kGLFormatFloat16, 2, 4},
        {GL_RGBA16F, GL_RGBA, half, s | kGLFormatFloat16, 4, 8},
        {GL_R32F, GL_RED, GL_FLOAT, s | kGLFormatFloat32, 1, 4},
        {GL_RG32F, GL_RG, GL_FLOAT, s | kGLFormatFloat32, 2, 8},
        {GL_RGB32F, GL_RGB, GL_FLOAT, s | kGLFormatFloat32, 3, 12},
        {GL_RGBA32F, GL_RGBA, GL_FLOAT, s | kGLFormatFloat32, 4, 16},
        {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV, s, 3, 4},
        {GL_R32I, GL_RED_INTEGER, GL_INT, s | kGLFormatInteger, 1, 4},
        {GL_RG32I, GL_RG_INTEGER, GL_INT, s | kGLFormatInteger, 2, 8},
        {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT, s | kGLFormatInteger, 4, 16},
        {depth16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, s | kGLFormatDepth, 4, 2},
        {depth24, packed ? uint32_t(GL_DEPTH_STENCIL) : uint32_t(GL_DEPTH_COMPONENT), depth24Type,
         s | kGLFormatDepth | kGLFormatStencil, 4, 3},
        {GL_STENCIL_INDEX8, 0, 0, s | kGLFormatStencil, 4, 1},
        {kCoverageComponent4NV, 0, 0, s, 4, 0},
    };
    static_assert(std::size(rows) == kFirstCompressedRow);
    std::copy(std::begin(rows), std::end(rows), formats);
}

// Rows 34 to 78: the block-compressed formats, ASTC last in linear and sRGB pairs.
void FillCompressedRows(GLFormatDescGLES* formats, const GraphicsCaps& caps, const GraphicsCapsGLES& gles, int level)
{
    const bool l1 = level == kGLESLevelES20;
    const uint32_t compressed = (gles.hasTextureStorage ? kGLFormatImmutableStorage : 0u) | kGLFormatCompressed;
    const bool srgb = caps.hasSRGBReadWrite;
    const uint32_t dxt = gles.noImmutableStorageForDXT ? kGLFormatCompressed : compressed;
    const uint32_t etc = gles.noImmutableStorageForETC ? kGLFormatCompressed | kGLFormatDropsSmallestMips
                                                       : compressed | kGLFormatDropsSmallestMips;

    // The ETC family's block sizes are the format table's.
    const auto blockBytes = [](TextureFormat format) { return uint32_t(GetTextureFormatInfo(format).blockBytes); };
    const GLFormatDescGLES rows[] = {
        {kDXT1, 0, 0, dxt, 3, 8},
        {srgb ? kSRGBDXT1 : kDXT1, 0, 0, dxt, 3, 8},
        {kDXT3, 0, 0, dxt, 4, 16},
        {srgb ? kSRGBDXT3 : kDXT3, 0, 0, dxt, 4, 16},
        {kDXT5, 0, 0, dxt, 4, 16},
        {srgb ? kSRGBDXT5 : kDXT5, 0, 0, dxt, 4, 16},
        {kRGTC1, 0, 0, compressed, 1, 8},
        {kRGTC2, 0, 0, compressed, 2, 16},
        {kBPTCFloat, 0, 0, compressed, 3, 16},
        {kBPTCUnorm, 0, 0, compressed, 4, 16},
        {srgb ? kSRGBBPTCUnorm : kBPTCUnorm, 0, 0, compressed, 4, 16},
        {kPVRTCRGB2, 0, 0, compressed, 3, 32},
        {srgb ? kSRGBPVRTC2 : kPVRTCRGB2, 0, 0, compressed, 3, 32},
        {kPVRTCRGB4, 0, 0, compressed, 3, 32},
        {srgb ? kSRGBPVRTC4 : kPVRTCRGB4, 0, 0, compressed, 3, 32},
        {kPVRTCRGBA2, 0, 0, compressed, 4, 32},
        {srgb ? kSRGBAlphaPVRTC2 : kPVRTCRGBA2, 0, 0, compressed, 4, 32},
        {kPVRTCRGBA4, 0, 0, compressed, 4, 32},
        {srgb ? kSRGBAlphaPVRTC4 : kPVRTCRGBA4, 0, 0, compressed, 4, 32},
        {kATCRGB, 0, 0, compressed, 3, 8},
        {kATCRGBAInterpolated, 0, 0, compressed, 4, 16},
        {l1 ? kETC1 : GL_COMPRESSED_RGB8_ETC2, 0, 0, etc, 3, blockBytes(kTexFormatETCRGB4)},
        {l1 ? kETC1 : GL_COMPRESSED_SRGB8_ETC2, 0, 0, etc, 3, blockBytes(kTexFormatETCRGB4)},
        {GL_COMPRESSED_RGB8_ETC2, 0, 0, etc, 3, blockBytes(kTexFormatETC2RGB)},
        {GL_COMPRESSED_SRGB8_ETC2, 0, 0, etc, 3, blockBytes(kTexFormatETC2RGB)},
        {GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, 0, 0, etc, 4, blockBytes(kTexFormatETC2RGBA1)},
        {GL_COMPRESSED_SRGB8_PUNCHTHROUGH_ALPHA1_ETC2, 0, 0, etc, 4, blockBytes(kTexFormatETC2RGBA1)},
        {GL_COMPRESSED_RGBA8_ETC2_EAC, 0, 0, etc, 4, blockBytes(kTexFormatETC2RGBA8)},
        {GL_COMPRESSED_SRGB8_ALPHA8_ETC2_EAC, 0, 0, etc, 4, blockBytes(kTexFormatETC2RGBA8)},
        {GL_COMPRESSED_R11_EAC, 0, 0, etc, 1, blockBytes(kTexFormatEACR)},
        {GL_COMPRESSED_SIGNED_R11_EAC, 0, 0, etc, 1, blockBytes(kTexFormatEACRSigned)},
        {GL_COMPRESSED_RG11_EAC, 0, 0, etc, 2, blockBytes(kTexFormatEACRG)},
        {GL_COMPRESSED_SIGNED_RG11_EAC, 0, 0, etc, 2, blockBytes(kTexFormatEACRGSigned)},
    };
    static_assert(kFirstCompressedRow + std::size(rows) + kASTCRowCount == kGLFormatRowCount);
    GLFormatDescGLES* end = std::copy(std::begin(rows), std::end(rows), formats + kFirstCompressedRow);
    for (int i = 0; i < 6; ++i)
    {
        for (int variant = 0; variant < 2; ++variant)
            *end++ = {kASTC[i][variant], 0, 0, compressed, 4, 16};
    }
}
} // namespace

void GLEnumTablesGLES::Fill(const GraphicsCaps& caps, const GraphicsCapsGLES& gles, int level)
{
    const uint32_t half = level == kGLESLevelES20 ? kHalfFloatOES : GL_HALF_FLOAT;
    m_Targets[kGLFramebufferDraw] = gles.hasMultisampleResolve ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER;
    m_Targets[kGLFramebufferRead] = gles.hasMultisampleResolve ? GL_READ_FRAMEBUFFER : GL_FRAMEBUFFER;
    m_Targets[2] = GL_TEXTURE_2D;
    m_Targets[3] = caps.has3DTextures ? GL_TEXTURE_3D : kGLNoValue;
    m_Targets[4] = GL_TEXTURE_CUBE_MAP;
    m_Targets[5] = caps.has2DArrayTextures ? GL_TEXTURE_2D_ARRAY : kGLNoValue;
    m_Targets[6] = caps.hasCubemapArrays ? GL_TEXTURE_CUBE_MAP_ARRAY : kGLNoValue;

    FillUncompressedRows(m_Formats, caps, gles, level);
    FillCompressedRows(m_Formats, caps, gles, level);

    m_VertexFormatTypes[0] = GL_FLOAT;
    m_VertexFormatTypes[1] = half;
    m_VertexFormatTypes[2] = GL_UNSIGNED_BYTE;
    m_VertexFormatTypes[3] = GL_BYTE;
    m_VertexFormatTypes[4] = GL_UNSIGNED_INT;

    const uint32_t bufferTargets[10] = {
        GL_ELEMENT_ARRAY_BUFFER,     GL_ARRAY_BUFFER,         GL_COPY_WRITE_BUFFER, GL_COPY_READ_BUFFER,
        GL_DISPATCH_INDIRECT_BUFFER, GL_DRAW_INDIRECT_BUFFER, GL_UNIFORM_BUFFER,    GL_TRANSFORM_FEEDBACK_BUFFER,
        GL_SHADER_STORAGE_BUFFER,    GL_ATOMIC_COUNTER_BUFFER};
    for (int i = 0; i < 10; ++i)
        m_BufferTargets[i] = bufferTargets[i];

    const bool khr = gles.hasKhrDebug;
    const uint32_t labelTypes[10] = {khr ? GL_BUFFER : kBufferObjectEXT,
                                     khr ? GL_SHADER : kShaderObjectEXT,
                                     khr ? GL_PROGRAM : kProgramObjectEXT,
                                     khr ? GL_VERTEX_ARRAY : kVertexArrayObjectEXT,
                                     khr ? GL_QUERY : kQueryObjectEXT,
                                     GL_TRANSFORM_FEEDBACK,
                                     GL_SAMPLER,
                                     GL_TEXTURE,
                                     GL_RENDERBUFFER,
                                     GL_FRAMEBUFFER};
    for (int i = 0; i < 10; ++i)
        m_ObjectLabelTypes[i] = labelTypes[i];
}

uint32_t SRGBFormatRow(uint32_t row)
{
    switch (row)
    {
    case 1:
    case 3:
    case 5:
    case 7:
    case 9:
    case 34:
    case 36:
    case 38:
    case 43:
    case 45:
    case 47:
    case 49:
    case 51:
    case 55:
    case 57:
    case 59:
    case 61:
    case 67:
    case 69:
    case 71:
    case 73:
    case 75:
    case 77:
        return row + 1;
    default:
        return row;
    }
}

uint32_t GLEnumTablesGLES::TextureFormatRow(int textureFormat, bool sRGB) const
{
    const uint32_t row = kTextureFormatRows[textureFormat];
    return sRGB ? SRGBFormatRow(row) : row;
}

uint32_t GLEnumTablesGLES::RenderTextureFormatRow(int renderTextureFormat, bool sRGB) const
{
    const uint32_t row = kRenderTextureFormatRows[renderTextureFormat];
    return sRGB && row != kGLNoFormatRow ? SRGBFormatRow(row) : row;
}

uint32_t GLEnumTablesGLES::DepthFormatRow(int depthFormat) const
{
    return kDepthFormatRows[depthFormat];
}

bool GLEnumTablesGLES::FormatHasStencil(uint32_t row) const
{
    const uint32_t both = kGLFormatDepth | kGLFormatStencil;
    return (m_Formats[row].flags & both) == both;
}

bool GLEnumTablesGLES::FormatIsFloat(uint32_t row) const
{
    return (m_Formats[row].flags & (kGLFormatFloat32 | kGLFormatFloat16)) != 0;
}

bool GLEnumTablesGLES::FormatIsInteger(uint32_t row) const
{
    return (m_Formats[row].flags & kGLFormatInteger) != 0;
}

uint32_t RowFromInternalFormat(uint32_t glInternalFormat)
{
    for (const auto& [format, row] : kInternalFormatRows)
    {
        if (format == glInternalFormat)
            return row;
    }
    for (uint32_t i = 0; i < 6; ++i)
    {
        for (uint32_t variant = 0; variant < 2; ++variant)
        {
            if (kASTC[i][variant] == glInternalFormat)
                return 67 + i * 2 + variant;
        }
    }
    // GL_RGBA8 and the formats that surfaces keep as RGBA8: GL_RGB10, GL_RGB12, GL_RGB16, GL_RGBA2,
    // GL_RG8, GL_RG16, and anything unknown.
    return 3;
}

uint32_t GLCompareFunction(int function)
{
    static constexpr uint32_t kTable[9] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                           GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return kTable[function];
}

uint32_t GLStencilOp(int op)
{
    static constexpr uint32_t kTable[8] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                           GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return kTable[op];
}

uint32_t GLBlendFactor(int factor)
{
    static constexpr uint32_t kTable[11] = {GL_ZERO,
                                            GL_ONE,
                                            GL_DST_COLOR,
                                            GL_SRC_COLOR,
                                            GL_ONE_MINUS_DST_COLOR,
                                            GL_SRC_ALPHA,
                                            GL_ONE_MINUS_SRC_COLOR,
                                            GL_DST_ALPHA,
                                            GL_ONE_MINUS_DST_ALPHA,
                                            GL_SRC_ALPHA_SATURATE,
                                            GL_ONE_MINUS_SRC_ALPHA};
    return kTable[factor];
}

uint32_t GLBlendEquation(int equation)
{
    static constexpr uint32_t kOrdinary[5] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
    static constexpr uint32_t kAdvanced[15] = {GL_MULTIPLY,       GL_SCREEN,     GL_OVERLAY,       GL_DARKEN,
                                               GL_LIGHTEN,        GL_COLORDODGE, GL_COLORBURN,     GL_HARDLIGHT,
                                               GL_SOFTLIGHT,      GL_DIFFERENCE, GL_EXCLUSION,     GL_HSL_HUE,
                                               GL_HSL_SATURATION, GL_HSL_COLOR,  GL_HSL_LUMINOSITY};
    if (equation < 5)
        return kOrdinary[equation];
    // The logical operations have no blend equation in GL ES.
    if (equation < 21)
        return kGLNoValue;
    return kAdvanced[equation - 21];
}

namespace
{
constexpr uint32_t kShaderTypes[6] = {GL_VERTEX_SHADER,   GL_TESS_CONTROL_SHADER, GL_TESS_EVALUATION_SHADER,
                                      GL_GEOMETRY_SHADER, GL_FRAGMENT_SHADER,     GL_COMPUTE_SHADER};
}

uint32_t GLShaderType(int stage)
{
    return kShaderTypes[stage];
}

uint32_t ShaderStageFromGLType(uint32_t glType)
{
    for (uint32_t stage = 0; stage < 6; ++stage)
    {
        if (kShaderTypes[stage] == glType)
            return stage;
    }
    return kGLNoValue;
}

uint32_t GLTopology(int topology)
{
    static constexpr uint32_t kTable[6] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, kGLNoValue,
                                           GL_LINES,     GL_LINE_STRIP,     GL_POINTS};
    return kTable[topology];
}

uint32_t GLReadBuffer(int readBuffer)
{
    if (readBuffer == 0)
        return GL_NONE;
    if (readBuffer == 1) // leave the read buffer as it is
        return kGLNoValue;
    if (readBuffer == 2)
        return GL_BACK;
    return GL_COLOR_ATTACHMENT0 + static_cast<uint32_t>(readBuffer - 3);
}

uint32_t GLMinFilter(int filter, bool hasMipMaps)
{
    static constexpr uint32_t kPlain[3] = {GL_NEAREST, GL_LINEAR, kGLNoValue};
    static constexpr uint32_t kMipped[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                                            GL_LINEAR_MIPMAP_LINEAR};
    return hasMipMaps ? kMipped[filter] : kPlain[filter];
}

uint32_t GLMagFilter(int filter)
{
    static constexpr uint32_t kTable[3] = {GL_NEAREST, GL_LINEAR, GL_LINEAR};
    return kTable[filter];
}

uint32_t GLWrap(int wrap)
{
    return wrap == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

uint32_t GLBlitMask(int mask)
{
    static constexpr uint32_t kTable[4] = {GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT, GL_STENCIL_BUFFER_BIT,
                                           GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT};
    return kTable[mask];
}

uint32_t GLCapabilityValue(GLCapability capability)
{
    static constexpr uint32_t kTable[kGLCapCount] = {GL_BLEND,
                                                     GL_CULL_FACE,
                                                     GL_DEBUG_OUTPUT,
                                                     GL_DEBUG_OUTPUT_SYNCHRONOUS,
                                                     GL_DEPTH_TEST,
                                                     GL_DITHER,
                                                     kFramebufferSRGB,
                                                     kLineSmooth,
                                                     kMultisample,
                                                     GL_POLYGON_OFFSET_FILL,
                                                     kPolygonOffsetLine,
                                                     GL_RASTERIZER_DISCARD,
                                                     GL_SAMPLE_ALPHA_TO_COVERAGE,
                                                     GL_SCISSOR_TEST,
                                                     GL_STENCIL_TEST,
                                                     kTextureCubeMapSeamless,
                                                     kProgramPointSize};
    return kTable[capability];
}

uint32_t GLBarrierBits(int barrier)
{
    static constexpr uint32_t kTable[13] = {0x1,   0x2,   0x4,   0x8,   0x20,   0x40,  0x80,
                                            0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000};
    return kTable[barrier];
}

uint32_t GLSRGBDecode(int decode)
{
    return decode == 0 ? kDecodeEXT : kSkipDecodeEXT;
}

const uint32_t* GLSwizzlePreset(int preset)
{
    static constexpr uint32_t kTable[9][4] = {
        {GL_ZERO, GL_ZERO, GL_ZERO, GL_ONE},   {GL_RED, GL_ZERO, GL_ZERO, GL_ONE},
        {GL_RED, GL_GREEN, GL_ZERO, GL_ONE},   {GL_RED, GL_GREEN, GL_BLUE, GL_ONE},
        {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, {GL_BLUE, GL_GREEN, GL_RED, GL_ONE},
        {GL_BLUE, GL_GREEN, GL_RED, GL_ALPHA}, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED},
        {GL_ALPHA, GL_RED, GL_GREEN, GL_BLUE},
    };
    return kTable[preset];
}
