#include "Runtime/GfxDevice/metal/MetalBuiltinPrograms.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/CommandEncoders.h"
#include "Platform/Metal/Device.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"

const char kMetalBlitSource[] =
    "#include <metal_stdlib>\n"
    "using namespace metal;\n"
    "struct AppData\n"
    "{\n"
    "    float4 in_pos [[attribute(0)]];\n"
    "};\n"
    "struct VProgOutput\n"
    "{\n"
    "    float4 out_pos [[position]];\n"
    "    float2 texcoord;\n"
    "};\n"
    "struct FShaderOutput\n"
    "{\n"
    "    half4 frag_data [[color(0)]];\n"
    "};\n"
    "vertex VProgOutput vprog(AppData input [[stage_in]])\n"
    "{\n"
    "    VProgOutput out = { float4(input.in_pos.xy, 0, 1), input.in_pos.zw };\n"
    "    return out;\n"
    "}\n"
    "constexpr sampler blit_tex_sampler(address::clamp_to_edge, filter::linear);\n"
    "fragment FShaderOutput fshader(VProgOutput input [[stage_in]], texture2d<half> tex [[texture(0)]])\n"
    "{\n"
    "    FShaderOutput out = { tex.sample(blit_tex_sampler, input.texcoord) };\n"
    "    return out;\n"
    "}\n";

const char kMetalClearSource[] = "#include <metal_stdlib>\n"
                                 "using namespace metal;\n"
                                 "struct Globals_Type\n"
                                 "{\n"
                                 "    float4x4 glstate_matrix_mvp;\n"
                                 "};\n"
                                 "struct Mtl_VertexIn\n"
                                 "{\n"
                                 "    float4 POSITION0 [[ attribute(0) ]] ;\n"
                                 "    half4 COLOR0 [[ attribute(1) ]] ;\n"
                                 "};\n"
                                 "struct Mtl_VertexOut\n"
                                 "{\n"
                                 "    float4 mtl_Position [[ position ]];\n"
                                 "    half4 COLOR0 [[ user(COLOR0) ]];\n"
                                 "};\n"
                                 "vertex Mtl_VertexOut mtlClearVertexShader(\n"
                                 "    constant Globals_Type& Globals [[ buffer(0) ]],\n"
                                 "    Mtl_VertexIn input [[ stage_in ]])\n"
                                 "{\n"
                                 "    Mtl_VertexOut output;\n"
                                 "    float4 t0;\n"
                                 "    t0 = input.POSITION0.yyyy * Globals.glstate_matrix_mvp[1];\n"
                                 "    t0 = Globals.glstate_matrix_mvp[0] * input.POSITION0.xxxx + t0;\n"
                                 "    t0 = Globals.glstate_matrix_mvp[2] * input.POSITION0.zzzz + t0;\n"
                                 "    output.mtl_Position = t0 + Globals.glstate_matrix_mvp[3];\n"
                                 "    output.COLOR0 = input.COLOR0;\n"
                                 "    return output;\n"
                                 "}\n"
                                 "struct Mtl_FragmentIn\n"
                                 "{\n"
                                 "    half4 COLOR0 [[ user(COLOR0) ]] ;\n"
                                 "};\n"
                                 "struct Mtl_FragmentOut\n"
                                 "{\n"
                                 "    half4 SV_Target0 [[ color(0) ]];\n"
                                 "};\n"
                                 "fragment Mtl_FragmentOut mtlClearFragmentShader(\n"
                                 "    Mtl_FragmentIn input [[ stage_in ]])\n"
                                 "{\n"
                                 "    Mtl_FragmentOut output;\n"
                                 "    output.SV_Target0 = input.COLOR0;\n"
                                 "    return output;\n"
                                 "}\n";

bool BlitPrepare(BlitProgramSet& set, GfxDeviceMetal& device, std::shared_ptr<mtl::Texture> target)
{
    mtl::Device& gpu = *device.Device();
    if (!set.vertexFunction)
    {
        std::string error;
        auto library = gpu.NewLibraryWithSource(kMetalBlitSource, &error);
        if (!library)
        {
            PrintToConsole("%s\n%s\n\n", error.c_str(), "");
            return false;
        }
        set.vertexFunction = library->NewFunctionWithName("vprog");
        set.fragmentFunction = library->NewFunctionWithName("fshader");
        const float quad[16] = {-1, 1, 0, 0, -1, -1, 0, 1, 1, -1, 1, 1, 1, 1, 1, 0};
        const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
        set.quadVertices = gpu.NewBufferWithBytes(quad, sizeof quad);
        set.quadIndices = gpu.NewBufferWithBytes(indices, sizeof indices);
    }
    if (!set.vertexFunction || !set.fragmentFunction || !target)
        return false;
    if (set.pipeline && set.target && set.target->Format() == target->Format())
    {
        set.target = std::move(target);
        return true;
    }
    mtl::RenderPipelineDescriptor d;
    d.label = "Final Blit";
    d.vertexFunction = set.vertexFunction;
    d.fragmentFunction = set.fragmentFunction;
    d.colorAttachments[0].pixelFormat = target->Format();
    d.vertexDescriptor.attributes[0] = {mtl::VertexFormat::kFloat4, 0, 0};
    d.vertexDescriptor.layouts[0] = {16, mtl::VertexStepFunction::kPerVertex, 1};
    std::string error;
    set.pipeline = gpu.NewRenderPipelineState(d, &error);
    if (!set.pipeline)
        PrintToConsole("Metal: Error creating pipeline state: %s\n%s\n", error.c_str(), "");
    set.target = std::move(target);
    return true;
}

void BlitDraw(BlitProgramSet& set, GfxDeviceMetal& device, TextureID texture)
{
    if (!set.target)
        return;
    device.EndPass();
    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = set.target;
    pass.colorAttachments[0].loadAction = mtl::LoadAction::kDontCare;
    pass.colorAttachments[0].storeAction = mtl::StoreAction::kStore;
    auto encoder = device.CurrentCommandBuffer()->RenderCommandEncoderWithDescriptor(pass);
    if (!encoder)
        return;
    encoder->SetRenderPipelineState(set.pipeline);
    encoder->SetCullMode(mtl::CullMode::kNone);
    encoder->SetVertexBuffer(set.quadVertices, 0, 0);
    encoder->SetFragmentTexture(device.TextureForId(texture), 0);
    encoder->DrawIndexedPrimitives(mtl::PrimitiveType::kTriangle, 6, mtl::IndexType::kUInt16, set.quadIndices, 0);
    encoder->EndEncoding();
}

// The clear programs and their quad. The dynamic vertex buffer that immediate mode draws through is not
// built on this device yet, so the quad lives in two small buffers of its own and draws through DrawBuffers.
struct GfxDeviceMetal::ClearProgramSet
{
    GpuProgramMetal* vertex = nullptr;
    GpuProgramMetal* fragment = nullptr;
    GpuProgramParameters vertexParameters;
    GpuProgramParameters fragmentParameters;
    uint32_t channelMask = 5;
    GfxBuffer* vertices = nullptr;
    GfxBuffer* indices = nullptr;
    VertexDeclaration* layout = nullptr;
};

struct ClearProgramSetAccess
{
    static bool Create(GfxDeviceMetal& device);
    static void Destroy(GfxDeviceMetal& device);
};

bool ClearProgramSetAccess::Create(GfxDeviceMetal& device)
{
    if (device.m_Clear && device.m_Clear->vertex)
        return true;
    if (!device.m_Clear)
        device.m_Clear = std::make_unique<GfxDeviceMetal::ClearProgramSet>();
    GfxDeviceMetal::ClearProgramSet& set = *device.m_Clear;
    const size_t length = sizeof kMetalClearSource;
    const auto compile = [&](const char* entry, GpuProgramStage stage) -> GpuProgramMetal*
    {
        auto* program = new GpuProgramMetal();
        program->stage = stage;
        if (!program->CreateFromSource(*device.Device(), entry, kMetalClearSource, length))
        {
            delete program;
            return nullptr;
        }
        program->label = "Hidden/InternalClearMetal";
        return program;
    };
    set.vertex = compile("mtlClearVertexShader", kGpuProgramStageVertex);
    if (!set.fragment)
        set.fragment = compile("mtlClearFragmentShader", kGpuProgramStageFragment);
    if (!set.vertex)
        return false;
    for (int32_t& binding : set.vertex->channelBindings)
        binding = -1;
    set.vertex->channelBindings[kVertexChannelPosition] = 0;
    set.vertex->channelBindings[kVertexChannelColor] = 1;
    const int32_t globals = set.vertexParameters.AddConstantBuffer("Globals", 64);
    set.vertexParameters.GetConstantBuffers()[size_t(globals)].bindIndex = 0;
    set.vertexParameters.AddMatrixParam("glstate_matrix_mvp", 0, 0, 0, 4, 4, globals, nullptr);
    set.vertexParameters.MakeReady();
    set.fragmentParameters.MakeReady();

    VertexDeclarationKey key{};
    key.channels[kVertexChannelPosition] = {0, 0, 0, 3};
    key.channels[kVertexChannelColor] = {0, 12, 2, 4};
    set.layout = device.LookupVertexDeclaration(key);
    set.vertices = device.CreateVertexBuffer();
    set.indices = device.CreateIndexBuffer();
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    device.UpdateBufferData(set.indices, 0, 0, sizeof indices, indices, 0);
    return true;
}

void ClearProgramSetAccess::Destroy(GfxDeviceMetal& device)
{
    if (!device.m_Clear)
        return;
    GfxDeviceMetal::ClearProgramSet& set = *device.m_Clear;
    device.DestroyGpuProgram(set.vertex);
    device.DestroyGpuProgram(set.fragment);
    device.DeleteBuffer(set.vertices);
    device.DeleteBuffer(set.indices);
    device.m_Clear.reset();
}

void GfxDeviceMetal::DestroyClearPrograms()
{
    ClearProgramSetAccess::Destroy(*this);
}

void GfxDeviceMetal::ClearWithQuad(uint32_t clearFlags, const float color[4])
{
    if (!ClearProgramSetAccess::Create(*this))
        return;
    ClearProgramSet& set = *m_Clear;

    const BlendStateMetal* savedBlend = m_BlendState;
    const RasterStateMetal* savedRaster = m_RasterState;
    const DepthStateMetal* savedDepth = m_DepthState;
    const StencilStateMetal* savedStencil = m_StencilState;
    const int32_t savedReference = m_StencilReference;
    GpuProgram* savedPrograms[kShaderStages];
    const GpuProgramParameters* savedParameters[kShaderStages];
    std::copy(m_Programs, m_Programs + kShaderStages, savedPrograms);
    std::copy(m_Parameters, m_Parameters + kShaderStages, savedParameters);
    const uint8_t savedFill = m_FillMode;
    const Matrix4x4f savedWorld = GetWorldMatrix();
    const Matrix4x4f savedView = GetViewMatrix();
    const Matrix4x4f savedProjection = GetProjectionMatrix();

    dynamic_array<uint8_t> vertexValues(kMemTempAlloc), fragmentValues(kMemTempAlloc);
    set.vertexParameters.PrepareValues(nullptr, nullptr, vertexValues, 0, nullptr, nullptr);
    set.fragmentParameters.PrepareValues(nullptr, nullptr, fragmentValues, 0, nullptr, nullptr);
    GpuProgram* programs[kShaderStages] = {nullptr, set.vertex, set.fragment};
    const GpuProgramParameters* parameters[kShaderStages] = {nullptr, &set.vertexParameters,
                                                             set.fragment ? &set.fragmentParameters : nullptr};
    const uint8_t* values[kShaderStages] = {nullptr, vertexValues.data(), fragmentValues.data()};
    SetShadersThreadable(programs, parameters, values);

    BlendStateDesc blend = DefaultBlendStateDesc();
    blend.targets[0].writeMask = (clearFlags & kClearColor) ? 15 : 0;
    const DepthStateDesc depth{uint8_t((clearFlags & kClearDepth) ? 1 : 0), kCompareAlways};
    StencilStateDesc stencil = DefaultStencilStateDesc();
    if (clearFlags & kClearStencil)
    {
        stencil.enabled = 1;
        stencil.front.pass = stencil.back.pass = kStencilOpZero;
    }
    const RasterStateDesc raster{0, 0, 0.0f};
    SetBlendState(CreateBlendState(blend));
    SetDepthState(CreateDepthState(depth));
    SetStencilState(CreateStencilState(stencil), 0);
    SetRasterState(CreateRasterState(raster));
    m_FillMode = 0;
    m_RasterDirty = true;

    Matrix4x4f ortho;
    ortho.MakeOrthographic(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    RecordProjectionMatrix(ortho);
    RecordViewMatrix(Matrix4x4f::identity);

    struct QuadVertex
    {
        float position[3];
        uint8_t color[4];
    };
    QuadVertex quad[4] = {{{0, 0, -100}, {}}, {{0, 1, -100}, {}}, {{1, 1, -100}, {}}, {{1, 0, -100}, {}}};
    for (QuadVertex& vertex : quad)
        for (int c = 0; c < 4; ++c)
            vertex.color[c] = uint8_t(std::lround(std::clamp(color[c], 0.0f, 1.0f) * 255.0f));
    // A fresh buffer per quad: the draws recorded before still read theirs when the GPU runs them.
    UpdateBufferData(set.vertices, 0, 0, sizeof quad, quad, 0);
    const VertexStreamSource stream{set.vertices, sizeof(QuadVertex)};
    const DrawBuffersRange range{kPrimitiveTriangles, 0, 6, 0, 0, 4, 1, 0};
    DrawBuffers(set.indices, &stream, 1, &range, 1, set.layout, set.channelMask);

    m_FillMode = savedFill;
    SetShadersThreadable(savedPrograms, savedParameters, nullptr);
    SetBlendState(savedBlend);
    SetDepthState(savedDepth);
    SetStencilState(savedStencil, savedReference);
    SetRasterState(savedRaster);
    ResetCachedState();
    RecordProjectionMatrix(savedProjection);
    RecordViewMatrix(savedView);
    RecordWorldMatrix(savedWorld);
}
