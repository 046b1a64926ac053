#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/RenderTexture.h"

using namespace objecttransfertests;

namespace
{
StoredBytes& F32(StoredBytes& bytes, float value)
{
    return bytes.U32(std::bit_cast<uint32_t>(value));
}

// The behaviour part of a camera without a game object: the reference, the enabled flag, padding.
StoredBytes& BehaviourPart(StoredBytes& bytes)
{
    return bytes.PPtr(0).Value(1, 1).Value(0, 3);
}

class CameraTransfer : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Target = ProduceNew<RenderTexture>();
        m_Source = ProduceNew<Camera>();
        Camera& c = *m_Source;
        c.m_ClearFlags = 2;
        c.m_BackGroundColor = ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f);
        c.m_NormalizedViewPortRect = Rectf(0.125f, 0.25f, 0.5f, 0.625f);
        c.m_NearClip = 0.5f;
        c.m_FarClip = 200.0f;
        c.m_FieldOfView = 45.0f;
        c.m_Orthographic = true;
        c.m_OrthographicSize = 7.5f;
        c.m_Depth = -1.0f;
        c.m_CullingMask.m_Bits = 0x00FF00FFu;
        c.m_RenderingPath = 3;
        c.m_TargetTexture = m_Target;
        c.m_TargetDisplay = 1;
        c.m_TargetEye = 1;
        c.m_HDR = true;
        c.m_OcclusionCulling = false;
        c.m_StereoConvergence = 12.0f;
        c.m_StereoSeparation = 0.05f;
        c.m_StereoMirrorMode = true;
    }
    void TearDown() override
    {
        for (Camera* camera : {m_Source, m_Copy})
        {
            if (camera != nullptr)
                Object::DestroyAndFree(camera);
        }
        Object::DestroyAndFree(m_Target);
    }

    // The source camera as stored, in either byte order.
    Bytes SourceBytes(bool bigEndian) const
    {
        StoredBytes b(bigEndian);
        BehaviourPart(b).U32(2);
        for (float f : {0.25f, 0.5f, 0.75f, 1.0f, 0.125f, 0.25f, 0.5f, 0.625f, 0.5f, 200.0f, 45.0f})
            F32(b, f);
        b.Value(1, 1).Value(0, 3);
        F32(F32(b, 7.5f), -1.0f).U32(0x00FF00FFu).U32(3).PPtr(m_Target->GetInstanceID()).U32(1).U32(1);
        b.Value(1, 1).Value(0, 1).Value(0, 2);
        F32(F32(b, 12.0f), 0.05f).Value(1, 1);
        return b.Get();
    }

    Camera& NewCopy()
    {
        m_Copy = ProduceNew<Camera>();
        return *m_Copy;
    }

    void ExpectSourceValues(const Camera& c) const
    {
        EXPECT_EQ(c.m_ClearFlags, 2u);
        EXPECT_EQ(c.m_BackGroundColor, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
        EXPECT_EQ(c.m_NormalizedViewPortRect, Rectf(0.125f, 0.25f, 0.5f, 0.625f));
        EXPECT_EQ(c.m_NearClip, 0.5f);
        EXPECT_EQ(c.m_FarClip, 200.0f);
        EXPECT_EQ(c.m_FieldOfView, 45.0f);
        EXPECT_TRUE(c.m_Orthographic);
        EXPECT_EQ(c.m_OrthographicSize, 7.5f);
        EXPECT_EQ(c.m_Depth, -1.0f);
        EXPECT_EQ(c.m_CullingMask.m_Bits, 0x00FF00FFu);
        EXPECT_EQ(c.m_RenderingPath, 3);
        EXPECT_EQ(c.m_TargetTexture.Dereference(), m_Target);
        EXPECT_EQ(c.m_TargetDisplay, 1);
        EXPECT_EQ(c.m_TargetEye, 1);
        EXPECT_TRUE(c.m_HDR);
        EXPECT_FALSE(c.m_OcclusionCulling);
        ExpectStereo(c, 12.0f, 0.05f, true);
    }

    static void ExpectStereo(const Camera& c, float convergence, float separation, bool mirror)
    {
        EXPECT_EQ(c.m_StereoConvergence, convergence);
        EXPECT_EQ(c.m_StereoSeparation, separation);
        EXPECT_EQ(c.m_StereoMirrorMode, mirror);
    }

    RenderTexture* m_Target = nullptr;
    Camera* m_Source = nullptr;
    Camera* m_Copy = nullptr;
};

TEST_F(CameraTransfer, WritesItsFieldsInStoredOrderWithPaddingOnlyAfterTheFlagGroups)
{
    const Bytes written = Write(*m_Source);
    // 16 bytes of behaviour, 101 of camera: no padding after the last flag.
    ASSERT_EQ(written.size(), 117u);
    EXPECT_EQ(written, SourceBytes(false));
}

TEST_F(CameraTransfer, ANewCameraStoresTheDefaultSettings)
{
    StoredBytes b(false);
    BehaviourPart(b).U32(1);
    for (float f : {0.19215687f, 0.3019608f, 0.4745098f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.3f, 1000.0f, 60.0f})
        F32(b, f);
    b.Value(0, 4);
    F32(F32(b, 5.0f), 0.0f).U32(0xFFFFFFFFu).U32(0xFFFFFFFFu).PPtr(0).U32(0).U32(3);
    b.Value(0, 1).Value(1, 1).Value(0, 2);
    F32(F32(b, 10.0f), 0.022f).Value(0, 1);
    EXPECT_EQ(Write(NewCopy()), b.Get());
}

TEST_F(CameraTransfer, PlainAndSwappedReadsBringBackEveryField)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "byte-swapped" : "plain");
        const Bytes bytes = SourceBytes(bigEndian);
        Camera& copy = NewCopy();
        EXPECT_EQ(Read(copy, bytes, bigEndian), bytes.size());
        ExpectSourceValues(copy);
        Object::DestroyAndFree(m_Copy);
        m_Copy = nullptr;
    }
}

TEST_F(CameraTransfer, TypeTreeDescribesEveryFieldWithItsSizeVersionAndFlags)
{
    TypeTree tree;
    GenerateTypeTree(*m_Source, tree, 0);
    EXPECT_EQ(Dump(tree), R"(Base (Camera) size=109 index=0 version=2 flags=0x8000
  m_GameObject (PPtr<GameObject>) size=12 index=1 flags=0x41
    m_FileID (int) size=4 index=2 flags=0x41
    m_PathID (SInt64) size=8 index=3 flags=0x41
  m_Enabled (UInt8) size=1 index=4 flags=0x4101
  m_ClearFlags (unsigned int) size=4 index=5 flags=0x0
  m_BackGroundColor (ColorRGBA) size=16 index=6 flags=0x200000
    r (float) size=4 index=7 flags=0x200001
    g (float) size=4 index=8 flags=0x200001
    b (float) size=4 index=9 flags=0x200001
    a (float) size=4 index=10 flags=0x200001
  m_NormalizedViewPortRect (Rectf) size=16 index=11 version=2 flags=0x0
    x (float) size=4 index=12 flags=0x0
    y (float) size=4 index=13 flags=0x0
    width (float) size=4 index=14 flags=0x0
    height (float) size=4 index=15 flags=0x0
  near clip plane (float) size=4 index=16 flags=0x0
  far clip plane (float) size=4 index=17 flags=0x0
  field of view (float) size=4 index=18 flags=0x0
  orthographic (bool) size=1 index=19 flags=0x4000
  orthographic size (float) size=4 index=20 flags=0x0
  m_Depth (float) size=4 index=21 flags=0x0
  m_CullingMask (BitField) size=4 index=22 version=2 flags=0x0
    m_Bits (unsigned int) size=4 index=23 flags=0x400001
  m_RenderingPath (int) size=4 index=24 flags=0x0
  m_TargetTexture (PPtr<RenderTexture>) size=12 index=25 flags=0x0
    m_FileID (int) size=4 index=26 flags=0x1
    m_PathID (SInt64) size=8 index=27 flags=0x1
  m_TargetDisplay (int) size=4 index=28 flags=0x0
  m_TargetEye (int) size=4 index=29 flags=0x0
  m_HDR (bool) size=1 index=30 flags=0x0
  m_OcclusionCulling (bool) size=1 index=31 flags=0x4000
  m_StereoConvergence (float) size=4 index=32 flags=0x0
  m_StereoSeparation (float) size=4 index=33 flags=0x0
  m_StereoMirrorMode (bool) size=1 index=34 flags=0x0
)");
}

TEST_F(CameraTransfer, ConvertingReadOfTheCurrentLayoutInEitherByteOrder)
{
    TypeTree tree;
    GenerateTypeTree(*m_Source, tree, 0);
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "byte-swapped" : "plain");
        const Bytes bytes = SourceBytes(bigEndian);
        Camera& copy = NewCopy();
        EXPECT_EQ(SafeRead(copy, tree, bytes, bigEndian ? kTransferOptionReadSwapped : 0), bytes.size());
        ExpectSourceValues(copy);
        Object::DestroyAndFree(m_Copy);
        m_Copy = nullptr;
    }
}

// A camera as stored before the stereo settings existed, when "orthographic" was "is ortho graphic".
struct OldCameraLayout
{
    PPtr<GameObject> gameObject;
    uint8_t enabled = 1;
    uint32_t clearFlags = 3;
    ColorRGBAf background = ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f);
    Rectf viewport = Rectf(0.0f, 0.5f, 1.0f, 0.5f);
    float nearClip = 1.0f;
    float farClip = 50.0f;
    float fieldOfView = 30.0f;
    bool orthographic = true;
    float orthographicSize = 2.0f;
    float depth = 4.0f;
    BitField cullingMask = {0x5u};
    int32_t renderingPath = 1;
    PPtr<RenderTexture> targetTexture;
    int32_t targetDisplay = 2;
    int32_t targetEye = 2;
    bool hdr = true;
    bool occlusionCulling = false;

    static const char* GetTypeString() { return "Camera"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(gameObject, "m_GameObject");
        transfer.Transfer(enabled, "m_Enabled");
        transfer.Align();
        transfer.Transfer(clearFlags, "m_ClearFlags");
        transfer.Transfer(background, "m_BackGroundColor");
        transfer.Transfer(viewport, "m_NormalizedViewPortRect");
        transfer.Transfer(nearClip, "near clip plane");
        transfer.Transfer(farClip, "far clip plane");
        transfer.Transfer(fieldOfView, "field of view");
        transfer.Transfer(orthographic, "is ortho graphic");
        transfer.Align();
        transfer.Transfer(orthographicSize, "orthographic size");
        transfer.Transfer(depth, "m_Depth");
        transfer.Transfer(cullingMask, "m_CullingMask");
        transfer.Transfer(renderingPath, "m_RenderingPath");
        transfer.Transfer(targetTexture, "m_TargetTexture");
        transfer.Transfer(targetDisplay, "m_TargetDisplay");
        transfer.Transfer(targetEye, "m_TargetEye");
        transfer.Transfer(hdr, "m_HDR");
        transfer.Transfer(occlusionCulling, "m_OcclusionCulling");
        transfer.Align();
    }
};

TEST_F(CameraTransfer, ConvertingReadOfOldDataTakesTheFormerNameAndKeepsFieldsItLacks)
{
    OldCameraLayout old;
    TypeTree tree;
    StoredTree(old, tree);
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    MemoryCacheWriter writer(stored);
    WriteTransfer write;
    write.InitWrite(writer);
    write.Transfer(old, "Base");
    ASSERT_TRUE(write.CompleteWriting());
    const Bytes bytes(stored.begin(), stored.end());

    Camera& copy = NewCopy();
    copy.m_StereoConvergence = 3.0f;
    copy.m_StereoSeparation = 0.5f;
    copy.m_StereoMirrorMode = true;
    EXPECT_EQ(SafeRead(copy, tree, bytes), bytes.size());
    EXPECT_EQ(copy.m_ClearFlags, 3u);
    EXPECT_EQ(copy.m_BackGroundColor, old.background);
    EXPECT_EQ(copy.m_NormalizedViewPortRect, old.viewport);
    EXPECT_EQ(copy.m_FarClip, 50.0f);
    EXPECT_TRUE(copy.m_Orthographic);
    EXPECT_EQ(copy.m_Depth, 4.0f);
    EXPECT_EQ(copy.m_CullingMask.m_Bits, 0x5u);
    EXPECT_EQ(copy.m_RenderingPath, 1);
    EXPECT_EQ(copy.m_TargetEye, 2);
    EXPECT_TRUE(copy.m_HDR);
    EXPECT_FALSE(copy.m_OcclusionCulling);
    ExpectStereo(copy, 3.0f, 0.5f, true);
}
} // namespace
