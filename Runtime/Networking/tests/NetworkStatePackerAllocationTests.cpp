#include <gtest/gtest.h>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Networking/NetworkStatePacker.h"

namespace
{
void PackState(raknet::BitStream& stream, std::vector<uint8_t>& previous, std::vector<uint8_t>& record, int frame)
{
    stream.Reset();
    NetworkStatePacker packer(stream, false, previous, record);
    Vector3f position{float(frame), 2.0f, 3.0f};
    Quaternionf rotation{0.0f, 0.0f, 0.0f, 1.0f};
    bool flag = frame % 2 == 0;
    int32_t count = frame;
    NetworkViewID id{0, 5, kAllocatedViewID};
    packer.SerializeVector3(position, 0.0f);
    packer.SerializeQuaternion(rotation, 0.0f);
    packer.SerializeBool(flag);
    packer.SerializeInt(count);
    packer.SerializeViewID(id);
    std::swap(previous, record);
}

TEST(NetworkStatePacker, AfterWarmUpAStateMessageAllocatesNothing)
{
    raknet::BitStream stream;
    std::vector<uint8_t> previous, record;
    for (int frame = 0; frame < 3; ++frame)
        PackState(stream, previous, record, frame);
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (int frame = 3; frame < 20; ++frame)
        PackState(stream, previous, record, frame);
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
    EXPECT_GT(stream.GetNumberOfBitsUsed(), 0u);
}
} // namespace
