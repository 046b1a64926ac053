#pragma once
#include <GLES3/gl32.h>

#include <cstdint>

struct GraphicsCaps;
struct GraphicsCapsGLES;

// An engine value without a GL value on this device.
constexpr uint32_t kGLNoValue = 0xBEEFBEEF;
// A render-texture format without a row.
constexpr uint32_t kGLNoFormatRow = 0xFFFFFFFF;

constexpr int kGLFormatRowCount = 79;

enum GLFormatFlags : uint32_t
{
    kGLFormatCompressed = 0x01,
    kGLFormatDropsSmallestMips = 0x02, // block family whose smallest levels are not uploaded
    kGLFormatImmutableStorage = 0x04,
    kGLFormatDepth = 0x08,
    kGLFormatStencil = 0x10,
    kGLFormatFloat32 = 0x20,
    kGLFormatFloat16 = 0x40,
    kGLFormatInteger = 0x80,
};

struct GLFormatDescGLES
{
    uint32_t internalFormat;
    uint32_t externalFormat; // also the internal format at the ES 2.0 level
    uint32_t type;
    uint32_t flags;
    uint32_t swizzle; // a swizzle preset
    uint32_t bytes;   // per pixel, or per block for compressed formats
};

// Indices into the buffer-target table.
enum GLBufferTargetIndex
{
    kGLBufferElementArray = 0,
    kGLBufferArray = 1,
    kGLBufferCopyWrite = 2,
    kGLBufferCopyRead = 3,
    kGLBufferDispatchIndirect = 4,
    kGLBufferDrawIndirect = 5,
    kGLBufferUniform = 6,
    kGLBufferTransformFeedback = 7,
    kGLBufferShaderStorage = 8,
    kGLBufferAtomicCounter = 9,
};

// The GL capabilities the wrapper enables and disables, by their bit in its cache.
enum GLCapability
{
    kGLCapBlend = 0,
    kGLCapCullFace = 1,
    kGLCapDebugOutput = 2,
    kGLCapDebugOutputSynchronous = 3,
    kGLCapDepthTest = 4,
    kGLCapDither = 5,
    kGLCapFramebufferSRGB = 6,
    kGLCapLineSmooth = 7,
    kGLCapMultisample = 8,
    kGLCapPolygonOffsetFill = 9,
    kGLCapPolygonOffsetLine = 10,
    kGLCapRasterizerDiscard = 11,
    kGLCapSampleAlphaToCoverage = 12,
    kGLCapScissorTest = 13,
    kGLCapStencilTest = 14,
    kGLCapTextureCubeMapSeamless = 15,
    kGLCapProgramPointSize = 16,
    kGLCapCount = 17,
};

// Objects a debug label can name.
enum GLObjectLabelKind
{
    kGLLabelBuffer = 0,
    kGLLabelShader = 1,
    kGLLabelProgram = 2,
    kGLLabelVertexArray = 3,
    kGLLabelQuery = 4,
    kGLLabelTransformFeedback = 5,
    kGLLabelSampler = 6,
    kGLLabelTexture = 7,
    kGLLabelRenderbuffer = 8,
    kGLLabelFramebuffer = 9,
};

// Framebuffer target indices; the texture dimensions 2-6 follow them in the same target table.
enum GLFramebufferTargetIndex
{
    kGLFramebufferDraw = 0,
    kGLFramebufferRead = 1,
};

// Engine enumerations to GL values. The per-device part is filled once for the device's capabilities
// and level; lookups do not check their index.
class GLEnumTablesGLES
{
public:
    void Fill(const GraphicsCaps& caps, const GraphicsCapsGLES& gles, int level);

    uint32_t TextureTarget(int dimension) const { return m_Targets[dimension]; }
    uint32_t FramebufferTarget(int index) const { return m_Targets[index]; }
    uint32_t BufferTarget(int index) const { return m_BufferTargets[index]; }
    uint32_t ObjectLabelType(int index) const { return m_ObjectLabelTypes[index]; }
    uint32_t VertexFormatType(int format) const { return m_VertexFormatTypes[format]; }

    const GLFormatDescGLES& FormatDesc(uint32_t row) const { return m_Formats[row]; }
    uint32_t TextureFormatRow(int textureFormat, bool sRGB) const;
    const GLFormatDescGLES& TextureFormatDesc(int textureFormat, bool sRGB) const
    {
        return m_Formats[TextureFormatRow(textureFormat, sRGB)];
    }
    // kGLNoFormatRow for the format without a row.
    uint32_t RenderTextureFormatRow(int renderTextureFormat, bool sRGB) const;
    uint32_t DepthFormatRow(int depthFormat) const;

    bool FormatHasStencil(uint32_t row) const;
    bool FormatIsFloat(uint32_t row) const;
    bool FormatIsInteger(uint32_t row) const;

private:
    uint32_t m_Targets[7] = {};
    GLFormatDescGLES m_Formats[kGLFormatRowCount] = {};
    uint32_t m_VertexFormatTypes[5] = {};
    uint32_t m_BufferTargets[10] = {};
    uint32_t m_ObjectLabelTypes[10] = {};
};

// The row whose twin holds the sRGB variant; every other row is its own.
uint32_t SRGBFormatRow(uint32_t row);
// The reverse lookup for surfaces described by a GL internal format; row 3 for a format not known.
uint32_t RowFromInternalFormat(uint32_t glInternalFormat);

// The fixed tables, the same on every device.
uint32_t GLCompareFunction(int function);
uint32_t GLStencilOp(int op);
uint32_t GLBlendFactor(int factor);
uint32_t GLBlendEquation(int equation);
uint32_t GLShaderType(int stage);
// The engine stage of a GL shader type; kGLNoValue for a type that is none of them.
uint32_t ShaderStageFromGLType(uint32_t glType);
uint32_t GLTopology(int topology);
uint32_t GLReadBuffer(int readBuffer);
uint32_t GLMinFilter(int filter, bool hasMipMaps);
uint32_t GLMagFilter(int filter);
uint32_t GLWrap(int wrap);
uint32_t GLBlitMask(int mask);
uint32_t GLCapabilityValue(GLCapability capability);
uint32_t GLBarrierBits(int barrier);
uint32_t GLSRGBDecode(int decode);
// Red, green, blue and alpha sources of a swizzle preset.
const uint32_t* GLSwizzlePreset(int preset);
