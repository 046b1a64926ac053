#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Procedural/ProceduralTextureTransfer.h"
#include "Runtime/Transfer/GenerateIDFunctor.h"

using namespace objecttransfertests;

namespace
{
class ProceduralTextureTransfer : public testing::Test
{
protected:
    ProceduralTexture& New()
    {
        m_Objects.push_back(ProduceNew<ProceduralTexture>());
        return *static_cast<ProceduralTexture*>(m_Objects.back());
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            Object::DestroyAndFree(object);
    }

    // A texture "Albedo" of output UID (linked 2, package 9), with five baked bytes and the given Format.
    static Bytes StoredTexture(bool bigEndian, uint32_t format)
    {
        StoredBytes b(bigEndian);
        b.String("Albedo").PPtr(0).Value(0x0000000900000002ull, 8).U32(3).U32(1).Value(0x0000000400000006ull, 8);
        b.Value(0, 1).Value(1, 1).Value(0, 2).U32(0).U32(format);
        b.U32(1).U32(1).U32(0).U32(0);
        b.U32(5).Value(1, 1).Value(2, 1).Value(3, 1).Value(4, 1).Value(5, 1).Value(0, 3);
        b.U32(1).U32(1).U32(1).U32(4);
        b.U32(0).U32(0).U32(0).U32(62);
        b.U32(0).U32(0);
        return b.Get();
    }

    static void Configure(ProceduralTexture& t, int32_t format)
    {
        t.SetName("Albedo");
        ProceduralOutputDesc& d = t.GetOutputDesc();
        d.outputUID = {2, 9};
        d.outputType = 3;
        d.alphaSource = 1;
        d.alphaSourceUID = {6, 4};
        d.alphaSourceIsGrayscale = false;
        d.alphaSourceIsInverted = true;
        d.format = format;
        t.SetBakedData({1, 2, 3, 4, 5}, TextureParameters{1, 1, 1, 4});
    }

    std::vector<Object*> m_Objects;
};

TEST_F(ProceduralTextureTransfer, TheWriteStoresFormatAsItIsAndCorrectsMemoryAfter)
{
    ProceduralTexture& t = New();
    Configure(t, 5);
    EXPECT_EQ(Write(t), StoredTexture(false, 5));
    EXPECT_EQ(t.GetOutputDesc().format, 0);
}

TEST_F(ProceduralTextureTransfer, EveryReadTakesEveryFieldAndFormatsOutsideZeroToThreeAsZero)
{
    ProceduralTexture& shape = New();
    Configure(shape, 1);
    TypeTree tree;
    GenerateTypeTree(shape, tree, 0);
    for (uint32_t format : {2u, 7u, 0xFFFFFFFFu})
    {
        for (bool bigEndian : {false, true})
        {
            for (bool safe : {false, true})
            {
                SCOPED_TRACE(testing::Message() << format << (bigEndian ? " swapped" : "") << (safe ? " safe" : ""));
                const Bytes bytes = StoredTexture(bigEndian, format);
                ProceduralTexture& t = New();
                const size_t read = safe ? SafeRead(t, tree, bytes, bigEndian ? kTransferOptionReadSwapped : 0)
                                         : Read(t, bytes, bigEndian);
                EXPECT_EQ(read, bytes.size());
                const ProceduralOutputDesc& d = t.GetOutputDesc();
                EXPECT_EQ(d.format, format == 2 ? 2 : 0);
                EXPECT_EQ(d.outputUID.linked, 2u);
                EXPECT_EQ(d.outputUID.package, 9u);
                EXPECT_EQ(d.alphaSourceUID.package, 4u);
                EXPECT_EQ(d.outputType, 3);
                EXPECT_FALSE(d.alphaSourceIsGrayscale);
                EXPECT_TRUE(d.alphaSourceIsInverted);
                EXPECT_EQ(t.GetBakedData(), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
                EXPECT_EQ(t.GetBakedParameters().textureFormat, 4);
                EXPECT_EQ(t.GetTextureParameters().textureFormat, 62);
            }
        }
    }
}

TEST_F(ProceduralTextureTransfer, ARemapPassAloneCorrectsTheFormat)
{
    ProceduralTexture& t = New();
    Configure(t, 4);
    const RemapFunctorTempRemapTable::RemapTable none;
    RemapFunctorTempRemapTable table(none);
    PPtrRemapVisitor visitor(table, true);
    t.TransferRemapPPtrs(visitor);
    EXPECT_EQ(t.GetOutputDesc().format, 0);
}

// Data stored without the grayscale flag.
struct TextureWithoutGrayscale
{
    EngineString m_Name = "Old";
    int32_t Format = 3;

    static const char* GetTypeString() { return "ProceduralTexture"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(Format, "Format");
    }
};

TEST_F(ProceduralTextureTransfer, AFieldTheDataLacksKeepsTheNewTexturesValue)
{
    TextureWithoutGrayscale layout;
    TypeTree tree;
    StoredTree(layout, tree);
    StoredBytes b(false);
    b.String("Old").U32(3);
    ProceduralTexture& t = New();
    EXPECT_EQ(SafeRead(t, tree, b.Get()), b.Get().size());
    EXPECT_TRUE(t.GetOutputDesc().alphaSourceIsGrayscale);
    EXPECT_EQ(t.GetOutputDesc().format, 3);
    EXPECT_EQ(t.GetBakedParameters().textureFormat, 62);
}
} // namespace
