#include <gtest/gtest.h>

#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/tests/ValueTransferSupport.h"

using namespace particletests;

namespace
{
// A module with one field of its own after the switch.
class SampleModule : public ParticleSystemModule
{
public:
    SampleModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "SampleModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(value, "value");
    }
    float value = 0;
};
} // namespace

TEST(ParticleSystemModule, TransfersTheSwitchFirstAndAlignsAfterIt)
{
    SampleModule module;
    module.SetEnabled(true);
    module.value = 2;
    TypeTree tree;
    GenerateTree(module, tree);
    const TypeTreeCursor enabled = tree.Root().FirstChild();
    EXPECT_STREQ(enabled.FieldName(), "enabled");
    EXPECT_STREQ(enabled.TypeName(), "bool");
    EXPECT_NE(enabled.Node().m_MetaFlag & kMetaAlignAfter, 0u);
    EXPECT_STREQ(enabled.NextSibling().FieldName(), "value");

    dynamic_array<uint8_t> bytes = WriteToBytes(module);
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 1);
    SampleModule read;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(read, bytes), 8u);
    EXPECT_TRUE(read.GetEnabled());
    EXPECT_FLOAT_EQ(read.value, 2);
}
