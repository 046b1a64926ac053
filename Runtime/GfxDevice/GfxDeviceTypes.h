#pragma once
#include <cstdint>

// The records that pass through the device's operations. No GL or Metal type appears here.

using TextureID = uint32_t;

// Renderer ids: what the device creation maps the shell's API choice to. A type of its own apart from the
// rendering API codes, whose Metal is this type's "no device".
enum GfxDeviceRenderer : int32_t
{
    kGfxRendererNone = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES3x = 11,
    kGfxRendererMetal = 16,
    // Accepted by the device factory; the renderer choice never yields it.
    kGfxRendererOpenGLCore = 17,
};

// Rendering API codes of the shell (`TessalySelectedRenderingAPI`): what it could create at launch.
enum TessalyRenderingAPI : int32_t
{
    kRenderingAPINone = 0,
    kRenderingAPIOpenGLES2 = 2,
    kRenderingAPIOpenGLES3 = 3,
    kRenderingAPIMetal = 4,
};

// Topology of every draw operation.
enum GfxPrimitiveType : int32_t
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

// Texture dimension codes.
enum TextureDimension : int32_t
{
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDim2DArray = 5,
    kTexDimCubeArray = 6,
};

// Bits of the texture uploads' flags.
enum TextureUploadFlags : uint32_t
{
    // The caller keeps the data alive until the device releases its shared texture data, so a device on
    // another thread reads it in place instead of a copy.
    kUploadDataByReference = 1,
};

// Shader stages a pass binds programs for, indexed by stage (1 vertex, 2 fragment, ...; 0 is not used).
constexpr int kShaderStageCount = 6;

// The common head of every device's render-surface record; a device's full record is
// RenderSurfaceRecordSize bytes and starts with these fields in this order (render plug-ins and the
// shell's surface records read it directly).
struct RenderSurfaceBase
{
    TextureID textureId;
    int32_t width;
    int32_t height;
    int32_t depth; // volume depth or slice count
    int32_t samples;
    uint32_t flags;
    int32_t dimension;
    // One-shot: whoever builds a RenderTargetSetup copies them out and resets both to 0.
    uint8_t loadAction;
    uint8_t storeAction;
    uint8_t isColor;
    uint8_t isBackBuffer;
};

// How the shell describes a surface it wraps: depth is always 1 and the back-buffer flag 1 from the shell.
struct RenderSurfaceDesc
{
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t samples;
    int32_t backBuffer;
};

// A surface with this creation flag has no storage of its own (a stand-in for a buffer the engine does
// not own, or one whose storage could not be made).
constexpr uint32_t kSurfaceCreateNoStorage = 0x40;

// Load actions of a render-target set-up.
enum RenderBufferLoadAction : uint8_t
{
    kLoadActionLoad = 0,
    kLoadActionClear = 1,
    kLoadActionDontCare = 2,
};

constexpr int kMaxColorRenderTargets = 8;

struct RenderTargetSetup
{
    RenderSurfaceBase* color[kMaxColorRenderTargets];
    RenderSurfaceBase* depth;
    int32_t colorCount;
    int32_t mipLevel;
    int32_t cubeFace;
    int32_t depthSlice;
    int32_t flags;
    uint8_t colorLoadAction[kMaxColorRenderTargets];
    uint8_t colorStoreAction[kMaxColorRenderTargets];
    uint8_t depthLoadAction;
    uint8_t depthStoreAction;
};

bool operator==(const RenderTargetSetup& a, const RenderTargetSetup& b);

// One colour surface (or none) and a depth surface, whole and without a cube face, with one load action
// for both: the set-up of the back buffer and of the copy into the system surface.
RenderTargetSetup SingleTargetSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth,
                                    RenderBufferLoadAction loadAction);

// Clear flags of ClearTarget.
enum ClearFlags : uint32_t
{
    kClearColor = 1,
    kClearDepth = 2,
    kClearStencil = 4,
};

// The eye a stereo device draws for; only stereo-capable devices act on it.
enum StereoscopicEye : int32_t
{
    kStereoscopicEyeLeft = 0,
    kStereoscopicEyeRight = 1,
};

// What a concrete device announces of its life to the engine's callbacks and the native plug-ins.
enum GraphicsDeviceEventType : int32_t
{
    kGraphicsDeviceInitialize = 0,
    kGraphicsDeviceShutdown = 1,
};

enum GfxBufferTarget : int32_t
{
    kGfxBufferTargetVertex = 0,
    kGfxBufferTargetIndex = 1,
};

// A device vertex or index buffer. The device keeps every buffer it made in the list of its target;
// the buffer itself belongs to its user.
class GfxBuffer
{
public:
    GfxBuffer() = default;
    virtual ~GfxBuffer() = default;
    GfxBuffer(const GfxBuffer&) = delete;
    GfxBuffer& operator=(const GfxBuffer&) = delete;

    bool IsLinked() const { return m_Linked; }

    GfxBufferTarget target = kGfxBufferTargetVertex;
    int32_t usage = 0;
    int32_t option = 0;
    int64_t size = 0;

private:
    friend class GfxBufferLists;
    GfxBuffer* m_Next = nullptr;
    GfxBuffer* m_Prev = nullptr;
    bool m_Linked = false;
};

struct VertexStreamSource
{
    GfxBuffer* buffer;
    uint32_t stride;
};

struct DrawBuffersRange
{
    GfxPrimitiveType topology;
    uint32_t firstIndexByte;
    uint32_t indexCount;
    uint32_t baseVertex;
    uint32_t firstVertex;
    uint32_t vertexCount;
    uint32_t instanceCount; // 0 draws one instance
    uint32_t reserved;      // every writer sets it to 0
};

// A draw range of a dynamic chunk, in bytes inside the chunk; only the first range's stride is read.
struct ChunkDrawRange
{
    uint32_t stride;
    uint32_t vertexByteOffset;
    uint32_t vertexCount;
    uint32_t indexByteOffset;
    uint32_t indexCount;
};
static_assert(sizeof(ChunkDrawRange) == 20);

struct TextureBinding
{
    int32_t textureUnit;
    int32_t samplerIndex;
    TextureID texture;
};

// Shapes immediate mode draws.
enum ImmediateShape : int32_t
{
    kImmediateShapeCube = 0,
    // Drawn as a dodecahedron whose faces touch the sphere.
    kImmediateShapeSphere = 1,
};

// The device's vertex layout object; its description belongs to the vertex-declaration cache.
class VertexDeclaration;
struct VertexDeclarationKey;
// The bone matrices of one skinned renderer on a device that skins on the GPU; the device's own.
class GPUSkinPoseBuffer;
