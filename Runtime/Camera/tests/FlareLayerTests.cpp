#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Camera/Halos/FlareLayer.h"
#include "Runtime/Camera/Halos/FlareManager.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/Transfer/WriteTransfer.h"

using namespace objecttransfertests;

namespace
{
TEST(FlareLayerTest, ItStoresOnlyTheBehavioursFields)
{
    FlareLayer* source = ProduceNew<FlareLayer>();
    source->SetEnabled(false);
    const Bytes bytes = Write(*source);
    FlareLayer* copy = ProduceNew<FlareLayer>();
    EXPECT_EQ(Read(*copy, bytes, false), bytes.size());
    EXPECT_FALSE(copy->GetEnabled());

    TypeTree tree;
    GenerateTypeTree(*source, tree, 0);
    const std::string dump = Dump(tree);
    // The game object reference and the enabled byte, nothing after them.
    EXPECT_NE(dump.find("Base (FlareLayer) size=13 index=0"), std::string::npos) << dump;
    EXPECT_NE(dump.find("m_Enabled (UInt8) size=1 index=4"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("index=5"), std::string::npos) << dump;
    Object::DestroyAndFree(copy);
    Object::DestroyAndFree(source);
}

TEST_F(CameraTest, AFlareLayerGivesItsCameraOneBrightnessPerFlareWhileItIsEnabled)
{
    FlareManager& flares = FlareManager::Get();
    const int32_t first = flares.AddFlare();
    EXPECT_EQ(flares.GetFlares()[size_t(first)].fadeSpeed, 3.0f);
    EXPECT_EQ(flares.GetFlares()[size_t(first)].layerMask, 0xFFFFFFFFu);
    auto* layer = static_cast<FlareLayer*>(
        Object::Produce(FlareLayer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_GameObject->AttachComponent(*layer);
    layer->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_NE(flares.GetBrightness(*m_Camera), nullptr);
    EXPECT_EQ(flares.GetBrightness(*m_Camera)->size(), flares.GetFlares().size());

    // A new flare adds a brightness to every registered camera; a freed slot is taken again.
    const int32_t second = flares.AddFlare();
    EXPECT_EQ(flares.GetBrightness(*m_Camera)->size(), flares.GetFlares().size());
    flares.FreeFlare(first);
    EXPECT_EQ(flares.AddFlare(), first);
    EXPECT_EQ(flares.GetFlares().size(), size_t(second) + 1);

    layer->SetEnabled(false);
    EXPECT_EQ(flares.GetBrightness(*m_Camera), nullptr);
    flares.FreeFlare(first);
    flares.FreeFlare(second);
}
} // namespace
