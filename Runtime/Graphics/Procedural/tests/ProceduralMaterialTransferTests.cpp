#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterialTransfer.h"

using namespace objecttransfertests;

namespace
{
// The Material part of a material named name without a shader, keywords, tags or properties.
void MaterialBase(StoredBytes& b, const std::string& name)
{
    b.String(name).PPtr(0).String("").U32(Material::kDefaultLightmapFlags).U32(0xFFFFFFFF);
    b.U32(0).U32(0).U32(0).U32(0);
}

// One input with flags and altered outputs as given, every other field as a new input has it.
void Input(StoredBytes& b, uint32_t flags, std::initializer_list<uint32_t> altered)
{
    b.String("tint").String("").String("").String("").U32(1);
    b.U32(0).U32(0).U32(0).U32(0).PPtr(0);
    b.U32(0).U32(0).U32(0).U32(0);
    b.U32(0xFF7FFFFF).U32(0x7F7FFFFF).U32(0).U32(flags);
    b.U32(static_cast<uint32_t>(altered.size()));
    for (uint32_t uid : altered)
        b.U32(uid);
    b.U32(0);
}

class ProceduralMaterialTransfer : public testing::Test
{
protected:
    ProceduralMaterial& New()
    {
        m_Objects.push_back(ProduceNew<ProceduralMaterial>());
        return *static_cast<ProceduralMaterial*>(m_Objects.back());
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            Object::DestroyAndFree(object);
    }

    // A material "Crate" with flags 0x1 | 0x20000, loading behaviour 4, an empty prototype name and one
    // input of flags 0x4 altering outputs 3 and 5.
    ProceduralMaterial& Source()
    {
        ProceduralMaterial& m = New();
        m.SetName("Crate");
        m.GetData().flags = 0x1 | 0x20000;
        m.GetData().loadingBehavior = 4;
        SubstanceInput input;
        input.name = "tint";
        input.flags = 0x4;
        input.alteredTexturesUID = {3, 5};
        m.GetData().inputs.push_back(input);
        m.GetData().hash.bytes[0] = 7;
        return m;
    }

    static Bytes SourceBytes(bool bigEndian, uint32_t inputFlags = 0x4,
                             std::initializer_list<uint32_t> altered = {3, 5})
    {
        StoredBytes b(bigEndian);
        MaterialBase(b, "Crate");
        b.U32(9).U32(9).Value(1, 1).Value(0, 3);
        b.U32(0);
        b.U32(0x20001).U32(4).PPtr(0);
        b.U32(1);
        Input(b, inputFlags, altered);
        b.String("").U32(42);
        b.Value(7, 1).Value(0, 3).U32(0).U32(0).U32(0);
        return b.Get();
    }

    std::vector<Object*> m_Objects;
};

TEST_F(ProceduralMaterialTransfer, TheWriteStoresFlagsAndNameAsTheyAreAndCorrectsMemoryAfter)
{
    ProceduralMaterial& m = Source();
    EXPECT_EQ(Write(m), SourceBytes(false));
    EXPECT_EQ(m.GetData().flags, 0x1u);
    EXPECT_STREQ(m.GetData().prototypeName.c_str(), "Crate");
    EXPECT_EQ(m.GetData().inputs[0].flags, 0x4u);
}

TEST_F(ProceduralMaterialTransfer, EveryReadClearsTheLoadFlagsAndMarksInputsForPushing)
{
    TypeTree tree;
    GenerateTypeTree(Source(), tree, 0);
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "byte-swapped" : "plain");
        // Stored input flags 0x14 and altered outputs 5, 3, 5.
        const Bytes bytes = SourceBytes(bigEndian, 0x14, {5, 3, 5});
        for (bool safe : {false, true})
        {
            ProceduralMaterial& m = New();
            const size_t read =
                safe ? SafeRead(m, tree, bytes, bigEndian ? kTransferOptionReadSwapped : 0) : Read(m, bytes, bigEndian);
            EXPECT_EQ(read, bytes.size());
            EXPECT_EQ(m.GetData().flags, 0u);
            EXPECT_EQ(m.GetData().loadingBehavior, 4);
            EXPECT_STREQ(m.GetData().prototypeName.c_str(), "Crate");
            ASSERT_EQ(m.GetData().inputs.size(), 1u);
            EXPECT_EQ(m.GetData().inputs[0].flags, 0x18u);
            EXPECT_EQ(m.GetData().inputs[0].alteredTexturesUID, (SubstanceUIDSet{3, 5}));
            EXPECT_EQ(m.GetData().hash.bytes[0], 7);
            EXPECT_EQ(m.GetAnimationUpdateRate(), 42);
        }
    }
}

TEST_F(ProceduralMaterialTransfer, ReferencesAreStoredWithoutGaps)
{
    ProceduralMaterial& m = New();
    m.SetName("M");
    m.GetData().prototypeName = "P";
    for (int32_t i = 0; i < 3; ++i)
        m.GetTextures().emplace_back(0);
    StoredBytes b(false);
    MaterialBase(b, "M");
    b.U32(9).U32(9).Value(1, 1).Value(0, 3);
    b.U32(3).PPtr(0).PPtr(0).PPtr(0);
    b.U32(0).U32(1).PPtr(0).U32(0).String("P").U32(42);
    b.U32(0).U32(0).U32(0).U32(0);
    EXPECT_EQ(Write(m), b.Get());
}

// Data of an older layout: the name, one square size and flags, without mipmaps or loading behaviour.
struct OldMaterialLayout
{
    EngineString m_Name = "Old";
    int32_t m_MaximumSize = 10;
    uint32_t m_Flags = 0;

    static const char* GetTypeString() { return "ProceduralMaterial"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(2);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_MaximumSize, "m_MaximumSize");
        transfer.Transfer(m_Flags, "m_Flags");
    }
};

TEST_F(ProceduralMaterialTransfer, OldDataKeepsOneSizeAndTakesTheLoadingBehaviourFromItsFlags)
{
    for (uint32_t flags : {0x1u, 0x0u})
    {
        SCOPED_TRACE(flags);
        OldMaterialLayout layout;
        layout.m_Flags = flags | 0x800;
        TypeTree tree;
        StoredTree(layout, tree);
        StoredBytes b(false);
        b.String("Old").U32(10).U32(flags | 0x800);
        ProceduralMaterial& m = New();
        m.GetData().loadingBehavior = 5;
        // Whatever the object held, data without the field generates mipmaps.
        EXPECT_EQ(SafeRead(m, tree, b.Get()), b.Get().size());
        EXPECT_EQ(m.GetWidth(), 10);
        EXPECT_EQ(m.GetHeight(), 10);
        EXPECT_TRUE(m.GetGenerateMipmaps());
        EXPECT_EQ(m.GetData().loadingBehavior, flags != 0 ? 1 : 0);
        EXPECT_EQ(m.GetData().flags, 0x800u);
        EXPECT_STREQ(m.GetData().prototypeName.c_str(), "Old");
    }
}
} // namespace
