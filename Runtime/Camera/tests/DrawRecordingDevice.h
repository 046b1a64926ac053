#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/RenderNode.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"

// What the draw batcher asked of the device and of the nodes' callbacks, in call order.
struct DrawEvent
{
    enum Kind
    {
        kWorldMatrix,
        kSheetCopy,
        kSheetShared,
        kSingleDraw,
        kBatchDraw,
    };
    Kind kind;
    // The copied sheet's vectors, by name.
    std::vector<std::pair<std::string, Vector4f>> vectors;
    // The drawn entries: one for a single draw.
    std::vector<BatchEntry> entries;
    bool dynamicBatching = false;
    bool instanced = false;
};

// A device that records world matrices and property sheets; node callbacks of the nodes the fixture makes
// record their draws into it.
class DrawRecordingDevice : public NullGfxDevice
{
public:
    explicit DrawRecordingDevice(GfxDeviceRenderer renderer) : NullGfxDevice(renderer) {}

    void SetWorldMatrixWithCullFlip(const Matrix4x4f& matrix, uint32_t flags) override
    {
        NullGfxDevice::SetWorldMatrixWithCullFlip(matrix, flags);
        events.push_back({DrawEvent::kWorldMatrix, {}, {}});
    }
    void ApplyShaderPropertiesCopy(const ShaderPropertySheet& sheet) override
    {
        DrawEvent event{DrawEvent::kSheetCopy, {}, {}};
        for (int32_t i = 0; i < sheet.Count(kShaderPropVector); ++i)
        {
            const float* v = reinterpret_cast<const float*>(sheet.ValueAt(kShaderPropVector, i));
            event.vectors.emplace_back(FastPropertyName::NameOf(sheet.NameAt(kShaderPropVector, i)),
                                       Vector4f(v[0], v[1], v[2], v[3]));
        }
        events.push_back(event);
    }
    void ApplyShaderPropertiesShared(const ShaderPropertySheet*) override
    {
        events.push_back({DrawEvent::kSheetShared, {}, {}});
    }

    size_t Count(DrawEvent::Kind kind) const
    {
        size_t n = 0;
        for (const DrawEvent& event : events)
            n += event.kind == kind;
        return n;
    }
    // Sheet copies that carry the named vector.
    size_t CopiesOf(const char* name) const
    {
        size_t n = 0;
        for (const DrawEvent& event : events)
            for (const auto& [vectorName, value] : event.vectors)
                n += vectorName == name;
        return n;
    }

    std::vector<DrawEvent> events;
};

// The recording device as the process's device, and a node queue whose nodes draw into it.
class DrawBatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = InstallTestDevice<DrawRecordingDevice>(kRenderingAPIOpenGLES3, kGfxRendererOpenGLES3x);
        ASSERT_NE(device, nullptr);
        s_Device = device;
    }
    void TearDown() override
    {
        s_Device = nullptr;
        RemoveTestDevice(kGfxRendererOpenGLES3x);
    }

    // count nodes that share callbacks and may join groups.
    void AddNodes(uint32_t count, uint32_t batchFlags = RenderNode::kMayJoinGroup)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            RenderNode node{};
            node.renderCallback = &RecordSingleDraw;
            node.renderBatchCallback = &RecordBatchDraw;
            node.batchFlags = batchFlags;
            queue.nodes.push_back(node);
        }
    }
    // A batcher with an applied pass of that batching mode, as ApplyPass leaves it for a batchable pass.
    static void GivePass(DrawBatcher& batcher, ShaderBatchingMode mode)
    {
        batcher.pass = &s_PassData;
        batcher.passBits = uint8_t(DrawBatcher::kPassMayBatch | (mode << DrawBatcher::kPassBatchingModeShift));
    }
    // The loops' use: a new group where the batcher refuses the node.
    static void Submit(DrawBatcher& batcher, uint32_t nodeIndex, uint32_t subMesh = 0)
    {
        if (!CanJoinBatch(batcher, batcher.nodes->GetNode(nodeIndex), batcher.nodes->GetNode(nodeIndex).batchFlags))
            batcher.Flush();
        batcher.AddNode({nodeIndex, subMesh});
    }

    static void RecordSingleDraw(const RenderNode*, uint32_t nodeIndex, const void* pass, uint32_t subMesh)
    {
        EXPECT_EQ(pass, &s_PassData);
        s_Device->events.push_back({DrawEvent::kSingleDraw, {}, {{nodeIndex, subMesh}}});
    }
    static void RecordBatchDraw(const RenderNode*, const RenderNodeBatch& batch, const void* pass)
    {
        EXPECT_EQ(pass, &s_PassData);
        DrawEvent event{DrawEvent::kBatchDraw, {}, {batch.items, batch.items + batch.count}};
        event.dynamicBatching = batch.dynamicBatching;
        event.instanced = batch.instancing != nullptr;
        s_Device->events.push_back(event);
    }

    DrawRecordingDevice* device = nullptr;
    RenderNodeQueue queue{kMemTempAlloc};
    static inline DrawRecordingDevice* s_Device = nullptr;
    static inline const int s_PassData = 0;
};
