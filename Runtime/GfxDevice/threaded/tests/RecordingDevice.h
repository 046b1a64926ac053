#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/VertexDeclaration.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"

// The tests' device with every operation the client forwards written to the shared call list with its
// arguments, so a direct run and a replayed run can be compared line by line.
class RecordingDevice : public TestGfxDevice
{
public:
    using TestGfxDevice::TestGfxDevice;

    static uint32_t Checksum(const void* data, int64_t size)
    {
        uint32_t sum = 2166136261u;
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (int64_t i = 0; i < size; ++i)
            sum = (sum ^ bytes[i]) * 16777619u;
        return sum;
    }
    static std::string Number(double value) { return std::to_string(value); }

    void SetMaxBufferedFrames(int32_t count) override
    {
        GfxDeviceBase::SetMaxBufferedFrames(count);
        Record("MaxBufferedFrames " + std::to_string(count));
    }
    void ClearTarget(uint32_t flags, const float color[4], float depth, int stencil) override
    {
        Record("Clear " + std::to_string(flags) + " " + Number(color[0]) + " " + Number(color[3]) + " " +
               Number(depth) + " " + std::to_string(stencil));
    }
    void SetInvertedCulling(bool inverted) override { Record("InvertedCulling " + std::to_string(inverted)); }
    void SetForceCullMode(int32_t mode) override { Record("ForceCull " + std::to_string(mode)); }
    void SetProjectionFlipped(bool flipped) override
    {
        GfxDeviceBase::SetProjectionFlipped(flipped);
        Record("ProjectionFlipped " + std::to_string(flipped));
    }
    void BlendBarrier() override { Record("BlendBarrier"); }
    void RecordWorldMatrix(const Matrix4x4f& matrix) override
    {
        GfxDeviceBase::RecordWorldMatrix(matrix);
        Record("World " + std::to_string(Checksum(matrix.GetPtr(), 64)));
    }
    void RecordViewMatrix(const Matrix4x4f& matrix) override
    {
        GfxDeviceBase::RecordViewMatrix(matrix);
        Record("View " + std::to_string(Checksum(matrix.GetPtr(), 64)));
    }
    void SetTextures(int32_t stage, int32_t count, const TextureBinding* textures) override
    {
        std::string line = "Textures " + std::to_string(stage);
        for (int32_t i = 0; i < count; ++i)
            line += " " + std::to_string(textures[i].textureUnit) + ":" + std::to_string(textures[i].texture);
        Record(line);
    }
    void UpdateBufferData(GfxBuffer* buffer, int32_t usage, int32_t option, int64_t size, const void* data,
                          uint32_t flags) override
    {
        TestGfxDevice::UpdateBufferData(buffer, usage, option, size, data, flags);
        Record("Data " + std::to_string(Checksum(data, size)));
    }
    void* BeginBufferWrite(GfxBuffer* buffer, int64_t offset, int64_t) override
    {
        return static_cast<Buffer*>(buffer)->data.data() + offset;
    }
    void EndBufferWrite(GfxBuffer* buffer, int64_t bytes) override
    {
        auto* own = static_cast<Buffer*>(buffer);
        Record("Write " + std::to_string(bytes) + " " + std::to_string(Checksum(own->data.data(), own->size)));
    }
    void SetRenderTargets(const RenderTargetSetup& setup) override
    {
        Record("Targets " + std::to_string(setup.colorCount) + " " + Texture(setup.color[0]) + " " +
               Texture(setup.depth));
    }
    bool CreateColorSurfaceStorage(RenderSurfaceBase* surface, int32_t format) override
    {
        Record("ColorStorage " + std::to_string(surface->textureId) + " " + std::to_string(surface->width));
        return TestGfxDevice::CreateColorSurfaceStorage(surface, format);
    }
    void DeleteTexture(TextureID texture) override { Record("DeleteTexture " + std::to_string(texture)); }
    void BeginFrame() override { Record("BeginFrame"); }
    void EndFrame() override { Record("EndFrame"); }
    void PresentFrame() override { Record("Present"); }
    void FinishRendering() override { Record("Finish"); }
    void SetDepthBiasOffsets(float units, float factor) override
    {
        Record("DepthBias " + Number(units) + " " + Number(factor));
    }
    void DrawProcedural(GfxPrimitiveType topology, int32_t vertices, int32_t instances) override
    {
        Record("Procedural " + std::to_string(topology) + " " + std::to_string(vertices) + " " +
               std::to_string(instances));
    }
    void SetComputeBufferData(int32_t buffer, const GfxBulkData& data) override
    {
        const GfxBulkDataReleaser release(data);
        Record("ComputeData " + std::to_string(buffer) + " " +
               std::to_string(Checksum(data.bytes, int64_t(data.size))));
    }
    void IssuePluginEvent(int32_t eventId) override { Record("PluginEvent " + std::to_string(eventId)); }
    // Fixed-function state: creations are counted (the client asks once per description), the states
    // set are written with their descriptions.
    const DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) override
    {
        ++stateCreations;
        return TestGfxDevice::CreateBlendState(desc);
    }
    const DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) override
    {
        ++stateCreations;
        return TestGfxDevice::CreateDepthState(desc);
    }
    const DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) override
    {
        ++stateCreations;
        return TestGfxDevice::CreateStencilState(desc);
    }
    const DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) override
    {
        ++stateCreations;
        return TestGfxDevice::CreateRasterState(desc);
    }
    template <class Desc, class Base> static std::string Described(const Base* state)
    {
        if (state == nullptr)
            return "none";
        return std::to_string(Checksum(&static_cast<const State<Base, Desc>*>(state)->desc, sizeof(Desc)));
    }
    void SetBlendState(const DeviceBlendState* state) override
    {
        Record("BlendState " + Described<BlendStateDesc>(state));
    }
    void SetRasterState(const DeviceRasterState* state) override
    {
        Record("RasterState " + Described<RasterStateDesc>(state));
    }
    void SetDepthState(const DeviceDepthState* state) override
    {
        Record("DepthState " + Described<DepthStateDesc>(state));
    }
    void SetStencilState(const DeviceStencilState* state, int32_t stencilRef) override
    {
        Record("StencilState " + Described<StencilStateDesc>(state) + " " + std::to_string(stencilRef));
    }
    static std::string Rect(const RectInt& rect)
    {
        return std::to_string(rect.x) + " " + std::to_string(rect.y) + " " + std::to_string(rect.width) + " " +
               std::to_string(rect.height);
    }
    void SetSRGBWrite(bool enable) override { Record("SRGBWrite " + std::to_string(enable)); }
    void SetWireframe(bool wireframe) override { Record("Wireframe " + std::to_string(wireframe)); }
    void SetViewport(const RectInt& rect) override { Record("Viewport " + Rect(rect)); }
    void SetScissorRect(const RectInt& rect) override { Record("Scissor " + Rect(rect)); }
    void DisableScissor() override { Record("DisableScissor"); }
    int stateCreations = 0;
    // One declaration per layout, as a device cache gives them; each look-up is counted.
    struct Declaration : VertexDeclaration
    {
        VertexDeclarationKey layout{};
    };
    VertexDeclaration* LookupVertexDeclaration(const VertexDeclarationKey& layout) override
    {
        ++lookups;
        std::unique_ptr<Declaration>& entry = m_Declarations[layout];
        if (!entry)
        {
            entry = std::make_unique<Declaration>();
            entry->layout = layout;
        }
        return entry.get();
    }
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     uint32_t channelMask) override
    {
        std::string line = "DrawBuffers index " + Contents(indexBuffer) + " streams";
        for (int i = 0; i < streamCount; ++i)
            line += " " + Contents(streams[i].buffer) + "/" + std::to_string(streams[i].stride);
        line += " ranges " + std::to_string(Checksum(ranges, int64_t(rangeCount) * int64_t(sizeof(*ranges))));
        const auto* own = static_cast<const Declaration*>(declaration);
        line += " layout " + (own ? std::to_string(Checksum(&own->layout, sizeof(own->layout))) : std::string("none"));
        Record(line + " mask " + std::to_string(channelMask));
    }
    int lookups = 0;

    DynamicVBO* CreateDynamicVertexBuffer() override;

    void CopySurfaceToTexture(RenderSurfaceBase* source, RenderSurfaceBase* destination) override
    {
        Record("CopySurface " + Texture(source) + " " + Texture(destination));
    }
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override
    {
        Record("Resolve " + Texture(source) + " " + Texture(destination));
    }
    void DiscardSurfaceContents(RenderSurfaceBase* surface) override { Record("Discard " + Texture(surface)); }
    // The image is the caller's and only passed on; an empty rectangle reads nothing.
    bool ReadbackImage(const ImageView& image, int x, int y, int width, int height, int destinationX,
                       int destinationY) override
    {
        lastImage = &image;
        Record("ReadbackImage " + Ints({x, y, width, height, destinationX, destinationY}));
        return width > 0 && height > 0;
    }
    bool GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y, int width,
                               int height) override
    {
        Record("Grab " + Texture(color) + " " + Texture(depth) + " " + Ints({x, y, width, height}));
        return width > 0 && height > 0;
    }
    void NotifyStereoDevice(int32_t event, int32_t value) override { Record("NotifyStereo " + Ints({event, value})); }
    const ImageView* lastImage = nullptr;

    void SetRenderSurfaceFlags(RenderSurfaceBase* surface, uint32_t setBits, uint32_t keepMask) override
    {
        Record("SurfaceFlags " + Texture(surface) + " " + std::to_string(setBits) + " " + std::to_string(keepMask));
    }
    void GenerateMips(RenderSurfaceBase* surface) override { Record("Mips " + Texture(surface)); }
    void CopyTextureWhole(TextureID source, TextureID destination) override
    {
        Record("CopyTexture " + std::to_string(source) + " " + std::to_string(destination));
    }
    // The data is the buffer id repeated, so the caller sees that its bytes came back.
    void GetComputeBufferData(int32_t buffer, void* data, int32_t size) override
    {
        std::memset(data, buffer, static_cast<size_t>(size));
        Record("GetComputeData " + std::to_string(buffer) + " " + std::to_string(size));
    }
    void SetComputeBufferCounterValue(int32_t buffer, uint32_t value) override
    {
        Record("Counter " + std::to_string(buffer) + " " + std::to_string(value));
    }
    void CopyComputeBufferCount(int32_t source, int32_t destination, uint32_t offset) override
    {
        Record("CopyCount " + std::to_string(source) + " " + std::to_string(destination) + " " +
               std::to_string(offset));
    }
    void SetRandomWriteTargetTexture(int32_t index, TextureID texture) override
    {
        m_RandomWrites = true;
        Record("RandomWriteTexture " + std::to_string(index) + " " + std::to_string(texture));
    }
    void SetRandomWriteTargetBuffer(int32_t index, int32_t buffer) override
    {
        m_RandomWrites = true;
        Record("RandomWriteBuffer " + std::to_string(index) + " " + std::to_string(buffer));
    }
    void ClearRandomWriteTargets() override
    {
        m_RandomWrites = false;
        Record("ClearRandomWrites");
    }
    bool HasRandomWriteTargets() const override { return m_RandomWrites; }
    void CreateComputeBuffer(int32_t id, int32_t count, int32_t stride, uint32_t flags) override
    {
        Record("CreateCompute " + std::to_string(id) + " " + std::to_string(count) + " " + std::to_string(stride) +
               " " + std::to_string(flags));
    }
    void DestroyComputeBuffer(int32_t id) override { Record("DestroyCompute " + std::to_string(id)); }
    void DrawProceduralIndirect(GfxPrimitiveType topology, int32_t buffer, uint32_t offset) override
    {
        Record("ProceduralIndirect " + std::to_string(topology) + " " + std::to_string(buffer) + " " +
               std::to_string(offset));
    }
    void DrawProceduralIndexed(GfxPrimitiveType topology, GfxBuffer* indexBuffer, int32_t indexCount,
                               int32_t instanceCount, int32_t firstIndex) override
    {
        Record("ProceduralIndexed " + std::to_string(topology) + " " + Contents(indexBuffer) + " " +
               std::to_string(indexCount) + " " + std::to_string(instanceCount) + " " + std::to_string(firstIndex));
    }
    void DrawProceduralIndexedIndirect(GfxPrimitiveType topology, GfxBuffer* indexBuffer, int32_t buffer,
                                       uint32_t offset) override
    {
        Record("ProceduralIndexedIndirect " + std::to_string(topology) + " " + Contents(indexBuffer) + " " +
               std::to_string(buffer) + " " + std::to_string(offset));
    }

    void ImmediateBegin(GfxPrimitiveType topology, const uint32_t* channels) override
    {
        Record("ImmediateBegin " + std::to_string(topology) + " " + (channels ? std::to_string(*channels) : "none"));
    }
    void ImmediateVertex(float x, float y, float z) override { Record("Vertex " + Triple(x, y, z)); }
    void ImmediateNormal(float x, float y, float z) override { Record("Normal " + Triple(x, y, z)); }
    void ImmediateColor(float r, float g, float b, float a) override
    {
        Record("Color " + Triple(r, g, b) + " " + Number(a));
    }
    void ImmediateTexCoordAll(float x, float y, float z) override { Record("TexCoordAll " + Triple(x, y, z)); }
    void ImmediateTexCoord(int32_t unit, float x, float y, float z) override
    {
        Record("TexCoord " + std::to_string(unit) + " " + Triple(x, y, z));
    }
    void ImmediateEnd() override { Record("ImmediateEnd"); }

    // Compute objects are named by what they were made from, so every run logs the same names whatever
    // the device made before. A null program does nothing, as on the concrete devices.
    struct Program : ComputeProgram
    {
        int serial = 0;
    };
    static std::string Name(const ComputeProgram* program)
    {
        return program ? std::to_string(static_cast<const Program*>(program)->serial) : "none";
    }
    ComputeProgram* CreateComputeProgram(const GfxBulkData& code) override
    {
        const GfxBulkDataReleaser release(code);
        const uint32_t sum = Checksum(code.bytes, int64_t(code.size));
        auto* program = new Program();
        program->serial = int(sum % 1000);
        Record("CreateComputeProgram " + Name(program) + " " + std::to_string(sum));
        return program;
    }
    void DestroyComputeProgram(ComputeProgram*& program) override
    {
        if (program == nullptr)
            return;
        Record("DestroyComputeProgram " + Name(program));
        delete static_cast<Program*>(program);
        program = nullptr;
    }
    // The thread-group size is the serial and the call's flags, and one uniform more each time.
    void ResolveComputeProgramResources(ComputeProgram* program, ComputeProgramResources& resources,
                                        std::vector<ComputeConstantBufferDesc>& constantBuffers,
                                        std::vector<ComputeUniform>& uniforms, uint32_t flags) override
    {
        Record("ResolveCompute " + Name(program) + " " + std::to_string(flags));
        resources.threadGroupSize[0] = program ? static_cast<Program*>(program)->serial : 0;
        resources.threadGroupSize[1] = int32_t(flags);
        constantBuffers.push_back({7, {}});
        uniforms.push_back({int32_t(uniforms.size()), 0, 0, 1, 4, 1});
    }
    void CreateComputeConstantBuffers(int32_t count, const int32_t* sizes, ComputeConstantBufferId* out) override
    {
        std::string line = "CreateConstantBuffers";
        for (int32_t i = 0; i < count; ++i)
        {
            out[i] = ComputeConstantBufferId(1000 + sizes[i] * 16 + i);
            line += " " + std::to_string(out[i]) + ":" + std::to_string(sizes[i]);
        }
        Record(line);
    }
    void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferId* buffers) override
    {
        std::string line = "DestroyConstantBuffers";
        for (int32_t i = 0; i < count; ++i)
            line += " " + std::to_string(buffers[i]);
        Record(line);
        std::fill(buffers, buffers + count, ComputeConstantBufferId(0));
    }
    void UpdateComputeResources(int32_t count, const ComputeConstantBufferId* buffers, uint32_t dirtyMask,
                                const uint8_t* data, const int32_t* sizes, const int32_t* offsets,
                                const int32_t* bindIndices) override
    {
        std::string line = "ComputeResources " + std::to_string(dirtyMask);
        for (int32_t i = 0; i < count; ++i)
        {
            line += " " + std::to_string(buffers[i]) + "@" + std::to_string(bindIndices[i]);
            if ((dirtyMask & (1u << i)) != 0 && bindIndices[i] >= 0)
                line += "=" + std::to_string(Checksum(data + offsets[i], sizes[i]));
        }
        Record(line);
    }
    void DispatchComputeProgram(int32_t textureCount, const ComputeTextureInput* textures, int32_t bufferCount,
                                const ComputeBufferInput* buffers, int32_t randomWriteCount,
                                const ComputeRandomWriteInput* randomWrites) override
    {
        std::string line = "ComputeInputs";
        for (int32_t i = 0; i < textureCount; ++i)
            line += " t" + std::to_string(Checksum(&textures[i], sizeof(*textures)));
        for (int32_t i = 0; i < bufferCount; ++i)
            line += " b" + std::to_string(Checksum(&buffers[i], sizeof(*buffers)));
        for (int32_t i = 0; i < randomWriteCount; ++i)
            line += " w" + std::to_string(Checksum(&randomWrites[i], sizeof(*randomWrites)));
        Record(line);
    }
    void SetComputeProgram(ComputeProgram* program) override
    {
        if (program != nullptr)
            Record("SetComputeProgram " + Name(program));
    }
    void DispatchCompute(ComputeProgram* program, int32_t x, int32_t y, int32_t z) override
    {
        if (program == nullptr)
            return;
        Record("Dispatch " + Name(program) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
               std::to_string(z));
    }
    void DispatchComputeIndirect(ComputeProgram* program, int32_t buffer, uint32_t offset) override
    {
        Record("DispatchIndirect " + Name(program) + " " + std::to_string(buffer) + " " + std::to_string(offset));
    }
    void SetTextureSamplingParams(TextureID texture, const TextureSamplingDesc& s) override
    {
        Record("Sampling " + Ints({int32_t(texture), s.dimension, int32_t(s.filter), s.wrap, s.anisotropy}) + " " +
               Number(s.mipBias) + " " + std::to_string(s.hasMipMaps) + " " + Ints({s.compareMode}));
    }
    void UploadTexture2D(TextureID texture, const TextureUpload2DDesc& u) override
    {
        Record("Upload2D " +
               Ints({int32_t(texture), u.dimension, u.width, u.height, u.format, u.mipCount, int32_t(u.uploadFlags),
                     u.usageMode, u.colorSpace}) +
               " " + Data(u.data, u.dataSize));
    }
    void UploadTextureSubData2D(TextureID texture, const GfxBulkData& data, int32_t mip, int32_t x, int32_t y,
                                int32_t width, int32_t height, int32_t format, int32_t colorSpace) override
    {
        const GfxBulkDataReleaser release(data);
        Record("UploadSub " + Ints({int32_t(texture), mip, x, y, width, height, format, colorSpace}) + " " +
               Data(static_cast<const uint8_t*>(data.bytes), int64_t(data.size)));
    }
    // Refuses faces the data does not hold, so the caller sees the answer came back.
    bool UploadTextureCube(TextureID texture, const uint8_t* data, int64_t size, int32_t faceDataSize, int32_t edge,
                           int32_t format, int32_t mipCount, uint32_t flags, int32_t colorSpace) override
    {
        Record("UploadCube " +
               Ints({int32_t(texture), faceDataSize, edge, format, mipCount, int32_t(flags), colorSpace}) + " " +
               Data(data, size));
        return data != nullptr && faceDataSize > 0 && size >= int64_t{faceDataSize} * 6;
    }
    void UploadTexture3D(TextureID texture, const GfxBulkData& data, int32_t width, int32_t height, int32_t depth,
                         int32_t format, int32_t mipCount, uint32_t flags) override
    {
        const GfxBulkDataReleaser release(data);
        Record("Upload3D " + Ints({int32_t(texture), width, height, depth, format, mipCount, int32_t(flags)}) + " " +
               Data(static_cast<const uint8_t*>(data.bytes), int64_t(data.size)));
    }
    void UploadTexture2DArray(TextureID texture, const GfxBulkData& data, int64_t elementSize, int32_t width,
                              int32_t height, int32_t count, int32_t format, int32_t mipCount, uint32_t flags) override
    {
        const GfxBulkDataReleaser release(data);
        Record("Upload2DArray " +
               Ints({int32_t(texture), int32_t(elementSize), width, height, count, format, mipCount, int32_t(flags)}) +
               " " + Data(static_cast<const uint8_t*>(data.bytes), int64_t(data.size)));
    }
    void UploadTextureCubeArray(TextureID texture, const GfxBulkData& data, int64_t faceDataSize, int32_t faceSize,
                                int32_t count, int32_t format, int32_t mipCount, uint32_t flags) override
    {
        const GfxBulkDataReleaser release(data);
        Record("UploadCubeArray " +
               Ints({int32_t(texture), int32_t(faceDataSize), faceSize, count, format, mipCount, int32_t(flags)}) +
               " " + Data(static_cast<const uint8_t*>(data.bytes), int64_t(data.size)));
    }
    void CopyTextureElement(TextureID source, int32_t sourceElement, int32_t sourceMip, TextureID destination,
                            int32_t destinationElement, int32_t destinationMip) override
    {
        Record("CopyElement " + Ints({int32_t(source), sourceElement, sourceMip, int32_t(destination),
                                      destinationElement, destinationMip}));
    }
    void CopyTextureRegion(TextureID source, int32_t sourceElement, int32_t sourceMip, int32_t sourceX, int32_t sourceY,
                           int32_t width, int32_t height, TextureID destination, int32_t destinationElement,
                           int32_t destinationMip, int32_t destinationX, int32_t destinationY) override
    {
        Record("CopyRegion " +
               Ints({int32_t(source), sourceElement, sourceMip, sourceX, sourceY, width, height, int32_t(destination),
                     destinationElement, destinationMip, destinationX, destinationY}));
    }
    // The values of each stage are the value buffer their parameters lay out; each call's are kept.
    void SetShadersThreadable(GpuProgram* const* programs, const GpuProgramParameters* const* parameters,
                              const uint8_t* const* values) override
    {
        std::string line = "Shaders";
        std::vector<std::vector<uint8_t>> stages(kShaderStageCount);
        for (int stage = 0; stage < kShaderStageCount; ++stage)
        {
            if (programs[stage] == nullptr)
                continue;
            const size_t size = parameters[stage] ? size_t(parameters[stage]->GetValueBufferSize()) : 0;
            if (values[stage] != nullptr)
                stages[size_t(stage)].assign(values[stage], values[stage] + size);
            line += " " + std::to_string(stage) + ":" + std::to_string(programs[stage]->stage) + "/" +
                    std::to_string(Checksum(stages[size_t(stage)].data(), int64_t(size)));
        }
        shaderValues.push_back(std::move(stages));
        Record(line);
    }
    std::vector<std::vector<std::vector<uint8_t>>> shaderValues;
    // A copied sheet by its counts and its value bytes.
    void ApplyShaderPropertiesCopy(const ShaderPropertySheet& properties) override
    {
        std::string line = "CopiedProperties";
        for (int type = 0; type < kShaderPropertyTypeCount; ++type)
            line += " " + std::to_string(properties.Count(ShaderPropertyType(type)));
        Record(line + " " + std::to_string(Checksum(properties.ValueBytes(), int64_t(properties.ValueByteCount()))));
    }
    void ApplyShaderPropertiesShared(const ShaderPropertySheet* properties) override
    {
        Record("SharedProperties " + std::to_string(properties->Count(kShaderPropFloat)));
    }
    // A program of the type's number as its stage, made from at least one byte of source.
    GpuProgram* CreateGpuProgram(GpuProgramType type, const GpuProgramSource& source, GpuProgramCreateOutput&) override
    {
        Record("CreateProgram " + std::to_string(type) + " " + Data(source.code, int64_t(source.size)) + " held " +
               (IsExecutingDeviceThread() ? "yes" : "no"));
        if (source.size == 0)
            return nullptr;
        auto* program = new GpuProgram();
        program->stage = GpuProgramStage(type);
        return program;
    }
    void DestroyGpuProgram(GpuProgram* program) override
    {
        Record("DestroyProgram " + std::to_string(program->stage));
        GfxDeviceBase::DestroyGpuProgram(program);
    }
    void UpdateConstantBuffer(int32_t id, int32_t size, const void* data) override
    {
        Record("ConstantBuffer " + std::to_string(id) + " " + Data(static_cast<const uint8_t*>(data), size));
    }
    // The count before the drop: the render thread drops after the commands before it.
    void ReleaseThreadShared(ThreadSharedObject* object) override
    {
        Record("ReleaseShared " + std::to_string(object->GetRefCount()));
        GfxDeviceBase::ReleaseThreadShared(object);
    }
    void ReleaseSharedTextureData(ThreadSharedObject* object) override
    {
        Record("ReleaseTextureData " + std::to_string(object->GetRefCount()));
        GfxDeviceBase::ReleaseSharedTextureData(object);
    }
    void ReleaseAsyncCommandArg(ThreadSharedObject* object) override
    {
        Record("ReleaseCommandArg " + std::to_string(object->GetRefCount()));
        GfxDeviceBase::ReleaseAsyncCommandArg(object);
    }
    void RegisterNativeTexture(TextureID texture, void* native, int32_t dimension) override
    {
        Record("RegisterNative " + Ints({int32_t(texture), int32_t(reinterpret_cast<uintptr_t>(native)), dimension}));
    }
    void UnregisterNativeTexture(TextureID texture) override { Record("UnregisterNative " + std::to_string(texture)); }
    // Tiles of half the width and a quarter of the height, so the caller sees the answer came back.
    TileSize CreateSparseTexture(TextureID texture, int32_t width, int32_t height, int32_t format,
                                 int32_t mipCount) override
    {
        Record("SparseTexture " + Ints({int32_t(texture), width, height, format, mipCount}));
        return TileSize{width / 2, height / 4};
    }
    void UploadSparseTextureTile(TextureID texture, int32_t tileX, int32_t tileY, int32_t mip, const GfxBulkData& data,
                                 int32_t rowBytes) override
    {
        const GfxBulkDataReleaser release(data);
        Record("SparseTile " + Ints({int32_t(texture), tileX, tileY, mip, rowBytes}) + " " +
               Data(static_cast<const uint8_t*>(data.bytes), int64_t(data.size)));
    }
    void SetTextureDebugLabel(TextureID texture, const char* label) override
    {
        Record("TextureLabel " + std::to_string(texture) + " " + (label ? label : "none"));
    }
    void SetSurfaceDebugLabel(RenderSurfaceBase* surface, const char* label) override
    {
        Record("SurfaceLabel " + Texture(surface) + " " + (label ? label : "none"));
    }
    void SetBufferDebugLabel(GfxBuffer* buffer, const char* label) override
    {
        Record("BufferLabel " + Contents(buffer) + " " + (label ? label : "none"));
    }
    void SetResourceDebugLabel(GpuProgram* program, const char* label) override
    {
        Record("ResourceLabel " + std::to_string(reinterpret_cast<uintptr_t>(program)) + " " +
               (label ? label : "none"));
    }
    // The device's own bytes after the head travel with the copy.
    void CopyRenderSurfaceRecord(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override
    {
        TestGfxDevice::CopyRenderSurfaceRecord(destination, source);
        Record("CopyRecord " + Texture(destination) + " " + std::to_string(destination->width) + " " +
               std::to_string(Checksum(destination + 1, 16)));
    }
    // Native objects: the texture's by its id, a buffer's is the buffer record; each answer says
    // whether the asking thread held the device.
    void* GetNativeTexturePointer(TextureID texture) const override
    {
        Record(std::string("NativeTexture held ") + (IsExecutingDeviceThread() ? "yes" : "no"));
        return reinterpret_cast<void*>(uintptr_t(texture) * 16);
    }
    void* GetNativeBufferPointer(GfxBuffer* buffer) const override { return buffer; }
    int32_t GetDeviceLevel() const override { return 7; }
    // The context's back buffer becomes the device's.
    void SetActiveContext(void* context) override
    {
        m_Surfaces.backBufferColor = &m_ContextBackBuffer[0];
        m_Surfaces.backBufferDepth = &m_ContextBackBuffer[1];
        Record("ActiveContext " + std::to_string(reinterpret_cast<uintptr_t>(context)));
    }
    // Invalid until handled, when lost is set.
    bool IsValidState() override { return !lost.load(); }
    bool HandleInvalidState() override
    {
        Record(std::string("HandleInvalidState held ") + (IsExecutingDeviceThread() ? "yes" : "no"));
        lost = false;
        return true;
    }
    std::atomic<bool> lost{false};
    void CountBatchedDraw() override
    {
        GfxDeviceBase::CountBatchedDraw();
        Record("BatchedDraw");
    }
    void InvokePluginCallback(PluginCallback callback, int32_t eventId) override
    {
        Record("PluginCallback " + std::to_string(eventId));
        callback(eventId);
    }

private:
    static std::string Ints(std::initializer_list<int32_t> values)
    {
        std::string text;
        for (int32_t value : values)
            text += (text.empty() ? "" : ",") + std::to_string(value);
        return text;
    }
    // A texture's data by its bytes; data passed by reference by its address, which must arrive unchanged.
    static std::string Data(const uint8_t* data, int64_t size)
    {
        return data ? std::to_string(size) + "/" + std::to_string(Checksum(data, size)) : "none";
    }
    static std::string Contents(const GfxBuffer* buffer)
    {
        const auto* own = static_cast<const Buffer*>(buffer);
        return own ? std::to_string(Checksum(own->data.data(), own->size)) : "none";
    }
    std::map<VertexDeclarationKey, std::unique_ptr<Declaration>> m_Declarations;
    bool m_RandomWrites = false;
    RenderSurfaceBase m_ContextBackBuffer[2] = {};
    static std::string Triple(float x, float y, float z) { return Number(x) + " " + Number(y) + " " + Number(z); }
    static std::string Texture(const RenderSurfaceBase* surface)
    {
        return surface != nullptr ? std::to_string(surface->textureId) : "none";
    }
};

// The recording device's dynamic buffer: chunks in CPU memory, each closed chunk and each draw written to
// the call list with what reached it.
class LoggingDynamicVBO : public DynamicVBO
{
public:
    DynamicVBOChunk* GetChunkInfo(const DynamicVBOChunkHandle& chunk, bool create) override
    {
        const auto key = std::make_pair(chunk.sequence, chunk.frameTag);
        auto found = m_Chunks.find(key);
        if (found == m_Chunks.end())
        {
            if (!create)
                return nullptr;
            found = m_Chunks.emplace(key, Entry{}).first;
        }
        return &found->second.info;
    }
    void* GetVertexSpace(uint32_t bytes, DynamicVBOChunkHandle& chunk) override
    {
        Entry& entry = EntryOf(chunk);
        entry.vertices.assign(bytes, 0);
        return entry.vertices.data();
    }
    uint16_t* GetIndexSpace(uint32_t bytes, DynamicVBOChunkHandle& chunk) override
    {
        Entry& entry = EntryOf(chunk);
        entry.indices.assign(bytes / 2, 0);
        return entry.indices.data();
    }
    void CommitChunk(const DynamicVBOChunkHandle& chunk, uint32_t vertexCount, uint32_t indexCount) override
    {
        Entry& entry = EntryOf(chunk);
        TestGfxDevice::Record(
            "ChunkRelease " + std::to_string(vertexCount) + " " + std::to_string(indexCount) + " " +
            std::to_string(RecordingDevice::Checksum(entry.vertices.data(), int64_t(entry.info.stride) * vertexCount)) +
            " " + std::to_string(RecordingDevice::Checksum(entry.indices.data(), 2 * int64_t(indexCount))));
    }
    void DrawChunkRanges(const DynamicVBOChunkHandle&, const uint32_t* channelMask, uint32_t value,
                         VertexDeclaration* declaration, DrawBuffersRange* ranges, int32_t rangeCount,
                         uint32_t stride) override
    {
        const auto* own = static_cast<const RecordingDevice::Declaration*>(declaration);
        TestGfxDevice::Record(
            "ChunkDraw " + std::to_string(*channelMask) + " " + std::to_string(value) + " layout " +
            (own ? std::to_string(RecordingDevice::Checksum(&own->layout, sizeof(own->layout))) : std::string("none")) +
            " stride " + std::to_string(stride) + " ranges " +
            std::to_string(RecordingDevice::Checksum(ranges, int64_t(rangeCount) * int64_t(sizeof(*ranges)))));
    }
    void AdvanceFrame(int32_t frame) override
    {
        DynamicVBO::AdvanceFrame(frame);
        m_Chunks.clear();
        TestGfxDevice::Record("DynamicFrame");
    }

private:
    struct Entry
    {
        DynamicVBOChunk info;
        std::vector<uint8_t> vertices;
        std::vector<uint16_t> indices;
    };
    Entry& EntryOf(const DynamicVBOChunkHandle& chunk)
    {
        return m_Chunks[std::make_pair(chunk.sequence, chunk.frameTag)];
    }
    std::map<std::pair<int32_t, uint32_t>, Entry> m_Chunks;
};

inline DynamicVBO* RecordingDevice::CreateDynamicVertexBuffer()
{
    return new LoggingDynamicVBO();
}
