#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/SubstanceKitLog.h"

namespace substancekittests
{
using namespace substance;

const char kPackage[] = "substance-package 1\n"
                        "graph Tiles\n"
                        "input 1 $outputsize 8 2 1\n"
                        "input 2 tint 3 1 0 0 1\n"
                        "input 3 photo 5\n"
                        "input 4 mix 0 0.5\n"
                        "output 10 solid tint\n"
                        "output 11 gradient #000000ff #ffffffff\n"
                        "output 12 blend photo tint mix\n"
                        "end\n";

struct Computed
{
    uint32_t uid;
    TextureResult result;
    std::vector<uint8_t> bytes;
};

std::vector<Computed> s_Computed;
int s_ImageRequests = 0;
const uint8_t kPhoto[4] = {0, 0, 255, 255};

void* Allocate(size_t size, size_t)
{
    return std::malloc(size);
}

size_t LevelBytes(const TextureResult& result)
{
    size_t bytes = 0;
    int w = result.width, h = result.height;
    int levels = result.mipCount;
    if (levels == 0)
    {
        for (int size = w > h ? w : h; size >= 1; size /= 2)
            ++levels;
    }
    for (int level = 0; level < levels; ++level)
    {
        bytes += static_cast<size_t>(w) * h * 4;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    return bytes;
}

void OutputComputed(Handle*, uint32_t uid, const TextureResult& result)
{
    const uint8_t* pixels = static_cast<const uint8_t*>(result.pixels);
    s_Computed.push_back(Computed{uid, result, std::vector<uint8_t>(pixels, pixels + LevelBytes(result))});
    std::free(result.pixels);
}

void InputImageRequested(Handle*, InputImage& image)
{
    ++s_ImageRequests;
    image.width = 1;
    image.height = 1;
    image.pixels = kPhoto;
}

using Collision = std::tuple<int, uint32_t, uint32_t>;

void* RecordCollision(void* userValue, int kind, uint32_t oldUID, uint32_t newUID)
{
    static_cast<std::vector<Collision>*>(userValue)->emplace_back(kind, oldUID, newUID);
    return userValue;
}

ChannelShuffle Identity(uint32_t uid)
{
    ChannelShuffle shuffle{};
    for (uint32_t c = 0; c < 4; ++c)
        shuffle.channels[c] = ChannelEntry{uid, c, 0.0f, 1.0f};
    return shuffle;
}

class SubstanceKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetKitLog();
        s_Computed.clear();
        s_ImageRequests = 0;
        ASSERT_EQ(LinkerContextCreate(kContextVersion, kLinkerTarget, &m_LinkerContext), kErrorNone);
        ASSERT_EQ(LinkerContextSetCallback(m_LinkerContext, kCallbackUidCollision, RecordCollision, &m_Collisions),
                  kErrorNone);
        ASSERT_EQ(LinkerHandleCreate(m_LinkerContext, &m_Linker), kErrorNone);
        ASSERT_EQ(EngineContextCreate(EngineCallbacks{Allocate, OutputComputed, InputImageRequested}, &m_Engine),
                  kErrorNone);
    }
    void TearDown() override
    {
        if (m_Handle != nullptr)
            HandleRelease(m_Handle);
        LinkerHandleRelease(m_Linker);
        LinkerContextRelease(m_LinkerContext);
        EngineContextRelease(m_Engine);
        ResetKitLog();
    }

    Error Push(const char* package = kPackage)
    {
        return substanceLinkerHandlePushAssemblyMemory(m_Linker, package, std::strlen(package));
    }
    uint32_t Shuffle(const ChannelShuffle& shuffle, int mipmaps = 1)
    {
        uint32_t uid = 0;
        EXPECT_EQ(LinkerHandleShuffleOutput(m_Linker, kFormatRGBA8, mipmaps, kShuffleConstant, shuffle, &uid),
                  kErrorNone);
        EXPECT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, kSelectAdd, uid), kErrorNone);
        return uid;
    }
    void LinkAndInit()
    {
        const void* bytes = nullptr;
        size_t size = 0;
        ASSERT_EQ(substanceLinkerHandleLink(m_Linker, &bytes, &size), kErrorNone);
        ASSERT_EQ(substanceHandleInit(m_Engine, bytes, size, &m_Handle), kErrorNone);
    }
    void Compute(std::vector<uint32_t> uids)
    {
        ASSERT_EQ(HandleQueueOutputs(m_Handle, kQueueOutputs, uids.data(), uids.size()), kErrorNone);
        ASSERT_EQ(HandleCompute(m_Handle, 0), kErrorNone);
    }

    LinkerContext* m_LinkerContext = nullptr;
    LinkerHandle* m_Linker = nullptr;
    EngineContext* m_Engine = nullptr;
    Handle* m_Handle = nullptr;
    std::vector<Collision> m_Collisions;
};

TEST_F(SubstanceKit, ComputesShuffledOutputsFromInputs)
{
    ASSERT_EQ(Push(), kErrorNone);
    const uint32_t solid = Shuffle(Identity(10));
    const uint32_t gradient = Shuffle(Identity(11), 0);
    ChannelShuffle inverted = Identity(10);
    inverted.channels[3] = ChannelEntry{11, 0, 1.0f, 0.0f};
    inverted.levelsEnabled = 1;
    const uint32_t levelled = Shuffle(inverted);
    LinkAndInit();

    const float green[4] = {0, 1, 0, 1};
    InputDesc desc{};
    ASSERT_EQ(HandleGetInputDesc(m_Handle, 1, &desc), kErrorNone);
    EXPECT_EQ(desc.uid, 2u);
    EXPECT_EQ(desc.type, kInputFloat4);
    ASSERT_EQ(HandleSetInput(m_Handle, kSetInputValue, 1, kInputFloat4, green), kErrorNone);
    Compute({solid, gradient, levelled});

    ASSERT_EQ(s_Computed.size(), 3u);
    // "$outputsize" 2 1: 4 × 2 pixels.
    const Computed& first = s_Computed[0];
    EXPECT_EQ(first.uid, solid);
    EXPECT_EQ(first.result.width, 4);
    EXPECT_EQ(first.result.height, 2);
    EXPECT_EQ(first.result.pixelFormat, kFormatRGBA8);
    EXPECT_EQ(first.result.mipCount, 1);
    EXPECT_EQ(std::vector<uint8_t>(first.bytes.begin(), first.bytes.begin() + 4),
              (std::vector<uint8_t>{0, 255, 0, 255}));

    // Mipmaps 0: the whole chain, reported as 0; the gradient runs 0, 85, 170, 255.
    const Computed& second = s_Computed[1];
    EXPECT_EQ(second.result.mipCount, 0);
    EXPECT_EQ(second.bytes.size(), (8u + 2u + 1u) * 4u);
    EXPECT_EQ(second.bytes[4 * 1], 85);
    EXPECT_EQ(second.bytes[4 * 3], 255);
    // Level 1 averages the 2 × 2 blocks: (0 + 85) / 2 rounded.
    EXPECT_EQ(second.bytes[32], 43);

    // Alpha from the gradient's red, inverted by the levels.
    const Computed& third = s_Computed[2];
    EXPECT_EQ(third.bytes[3], 255);
    EXPECT_EQ(third.bytes[4 * 3 + 3], 0);
}

TEST_F(SubstanceKit, SelectingAPackageOutputLinksTheOutputsShuffledFromIt)
{
    ASSERT_EQ(Push(), kErrorNone);
    uint32_t fromSolid = 0, fromGradient = 0;
    ASSERT_EQ(LinkerHandleShuffleOutput(m_Linker, kFormatRGBA8, 1, kShuffleConstant, Identity(10), &fromSolid), 0);
    ASSERT_EQ(LinkerHandleShuffleOutput(m_Linker, kFormatRGBA8, 1, kShuffleConstant, Identity(11), &fromGradient), 0);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, kSelectAdd, 10), kErrorNone);
    LinkAndInit();
    EXPECT_EQ(HandleQueueOutputs(m_Handle, kQueueOutputs, &fromSolid, 1), kErrorNone);
    EXPECT_EQ(HandleQueueOutputs(m_Handle, kQueueOutputs, &fromGradient, 1), kErrorUnknownUID);
}

TEST_F(SubstanceKit, BlendAsksForTheImageInputThroughTheCallback)
{
    ASSERT_EQ(Push(), kErrorNone);
    const uint32_t blend = Shuffle(Identity(12));
    LinkAndInit();
    InputImage image{};
    ASSERT_EQ(HandleSetInput(m_Handle, kSetInputValue, 2, kInputImage, &image), kErrorNone);
    Compute({blend});
    EXPECT_EQ(s_ImageRequests, 1);
    ASSERT_EQ(s_Computed.size(), 1u);
    // Half the blue photo, half the red tint.
    EXPECT_EQ(std::vector<uint8_t>(s_Computed[0].bytes.begin(), s_Computed[0].bytes.begin() + 4),
              (std::vector<uint8_t>{128, 0, 128, 255}));
}

TEST_F(SubstanceKit, ASecondCopyOfAGraphIsRenumberedThroughTheCallback)
{
    ASSERT_EQ(Push(), kErrorNone);
    EXPECT_TRUE(m_Collisions.empty());
    ASSERT_EQ(Push(), kErrorNone);
    ASSERT_EQ(m_Collisions.size(), 7u);
    std::vector<uint32_t> fresh;
    for (const auto& [kind, oldUID, newUID] : m_Collisions)
    {
        EXPECT_EQ(kind, oldUID < 10 ? kCollisionInput : kCollisionOutput);
        EXPECT_NE(oldUID, newUID);
        for (uint32_t seen : fresh)
            EXPECT_NE(seen, newUID);
        fresh.push_back(newUID);
    }
    // The renumbered copy links and computes under its new UIDs.
    const uint32_t copy = Shuffle(Identity(std::get<2>(m_Collisions[4])));
    LinkAndInit();
    Compute({copy});
    EXPECT_EQ(s_Computed.size(), 1u);
}

TEST_F(SubstanceKit, ConstantsLeaveTheInputsAndFixTheirValue)
{
    ASSERT_EQ(Push(), kErrorNone);
    ASSERT_EQ(LinkerHandleSetConstantInput(m_Linker, 1, {0, 0, 0, 0}), kErrorNone);
    const uint32_t solid = Shuffle(Identity(10));
    LinkAndInit();
    InputDesc desc{};
    ASSERT_EQ(HandleGetInputDesc(m_Handle, 0, &desc), kErrorNone);
    EXPECT_EQ(desc.uid, 2u);
    EXPECT_EQ(HandleGetInputDesc(m_Handle, 3, &desc), kErrorInvalidArgument);
    Compute({solid});
    ASSERT_EQ(s_Computed.size(), 1u);
    EXPECT_EQ(s_Computed[0].result.width, 1);
    EXPECT_EQ(s_Computed[0].result.height, 1);
}

TEST_F(SubstanceKit, RefusesWhatItCannotMake)
{
    ASSERT_EQ(Push(), kErrorNone);
    uint32_t uid = 0;
    for (int compressed : {kFormatDXT1, kFormatPVRTC4, kFormatPVRTC2, kFormatDXT5})
        EXPECT_EQ(LinkerHandleShuffleOutput(m_Linker, compressed, 1, kShuffleConstant, Identity(10), &uid),
                  kErrorUnsupportedFormat);
    EXPECT_EQ(LinkerHandleShuffleOutput(m_Linker, 0, 1, kShuffleConstant, Identity(99), &uid), kErrorUnknownUID);
    EXPECT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, kSelectAdd, 99), kErrorUnknownUID);
    EXPECT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, 3, 10), kErrorInvalidArgument);

    const void* bytes = nullptr;
    size_t size = 0;
    Shuffle(Identity(10));
    ASSERT_EQ(substanceLinkerHandleLink(m_Linker, &bytes, &size), kErrorNone);
    std::vector<uint64_t> copy(size / 8 + 2);
    char* misaligned = reinterpret_cast<char*>(copy.data()) + 1;
    std::memcpy(misaligned, bytes, size);
    Handle* handle = nullptr;
    EXPECT_EQ(substanceHandleInit(m_Engine, misaligned, size, &handle), kErrorMisaligned);
    EXPECT_EQ(substanceHandleInit(m_Engine, copy.data(), size / 2, &handle), kErrorBadLinkedData);
}

TEST_F(SubstanceKit, RefusesMalformedPackages)
{
    const char* const kBad[] = {
        "",
        "substance-package 2\ngraph A\nend\n",
        "substance-package 1\ngraph A\noutput 1 solid #ff0000ff\n",
        "substance-package 1\ngraph A\noutput 1 solid missing\nend\n",
        "substance-package 1\ngraph A\ninput 1 photo 5\noutput 2 solid photo\nend\n",
        "substance-package 1\ngraph A\ninput 1 x 6\nend\n",
        "substance-package 1\ngraph A\ninput 99999999999 x 0\nend\n",
        "substance-package 1\ngraph A\noutput 1 blend #ff0000ff #ff0000ff 1\nend\n",
        "substance-package 1\ngraph A\ninput 1 x 0\ninput 2 x 0\nend\n",
        "substance-package 1\ngraph A\noutput 1 solid #ff00\nend\n",
    };
    for (const char* package : kBad)
        EXPECT_EQ(Push(package), kErrorBadPackage) << package;
}

TEST_F(SubstanceKit, InjectedFailuresAndTheCallLog)
{
    TakeCallLog();
    InjectFailure(kOpPushAssembly, kErrorOutOfMemory, 1);
    EXPECT_EQ(Push(), kErrorNone);
    EXPECT_EQ(Push(), kErrorOutOfMemory);
    EXPECT_EQ(Push(), kErrorNone);
    Shuffle(Identity(10));
    LinkAndInit();
    InjectFailure(kOpCompute, kErrorInvalidArgument);
    const uint32_t none = 0;
    EXPECT_EQ(HandleQueueOutputs(m_Handle, kQueueOutputs, &none, 0), kErrorNone);
    EXPECT_EQ(HandleCompute(m_Handle, 0), kErrorInvalidArgument);
    EXPECT_EQ(HandleCompute(m_Handle, 0), kErrorNone);
    EXPECT_EQ(TakeCallLog(), (std::vector<Operation>{kOpPushAssembly, kOpPushAssembly, kOpPushAssembly,
                                                     kOpShuffleOutput, kOpSelectOutputs, kOpLink, kOpHandleInit,
                                                     kOpQueueOutputs, kOpCompute, kOpCompute}));
    EXPECT_STREQ(OperationName(kOpHandleInit), "HandleInit");
}
} // namespace substancekittests
