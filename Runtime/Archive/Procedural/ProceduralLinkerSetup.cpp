#include "Runtime/Archive/Procedural/ProceduralLinkerSetup.h"

namespace
{
// Requested texture format whose channels lie alpha first in memory.
constexpr int kAlphaFirstTextureFormat = 5;
constexpr int kUsageNormalMap = 3;
constexpr int kUsageSwizzledNormalMap = 4;

ProceduralLinkerJob* s_CurrentJob = nullptr;

substance::ChannelEntry Channel(uint32_t uid, uint32_t channel, float low = 0.0f, float high = 0.0f)
{
    return substance::ChannelEntry{uid, channel, low, high};
}
} // namespace

int SubstanceFormatCode(int textureFormat)
{
    switch (textureFormat)
    {
    case 10:
        return substance::kFormatDXT1;
    case 12:
        return substance::kFormatDXT5;
    case 32:
    case 33:
        return substance::kFormatPVRTC4;
    case 34:
        return substance::kFormatPVRTC2;
    default:
        return substance::kFormatRGBA8;
    }
}

substance::ChannelShuffle BuildChannelShuffle(const ProceduralLinkerOutput& output)
{
    const uint32_t u = output.outputUID.linked;
    substance::ChannelEntry red, green, blue, alpha;
    bool levels = true;
    if (output.usage == kUsageSwizzledNormalMap)
    {
        red = Channel(u, 0, 0, 1);
        green = Channel(u, 1, 1, 0);
        blue = Channel(u, 2, 0, 1);
        alpha = Channel(u, 3, 0, 1);
    }
    else if (output.usage == kUsageNormalMap)
    {
        red = green = blue = Channel(u, 1, 1, 0);
        alpha = Channel(u, 0, 0, 1);
    }
    else
    {
        const uint32_t a =
            output.alphaSource != 0 && output.alphaSourceUID.linked != 0 ? output.alphaSourceUID.linked : u;
        const uint32_t channel = output.alphaSourceIsGrayscale ? 0 : 3;
        levels = output.alphaSourceIsInverted;
        // Without levels the pairs are ignored and stay 0.
        const float top = levels ? 1.0f : 0.0f;
        red = Channel(u, 0, 0, top);
        green = Channel(u, 1, 0, top);
        blue = Channel(u, 2, 0, top);
        alpha = Channel(a, channel, top, 0);
    }

    substance::ChannelShuffle shuffle{};
    if (output.requestedTextureFormat == kAlphaFirstTextureFormat)
    {
        shuffle.channels[0] = alpha;
        shuffle.channels[1] = red;
        shuffle.channels[2] = green;
        shuffle.channels[3] = blue;
    }
    else
    {
        shuffle.channels[0] = red;
        shuffle.channels[1] = green;
        shuffle.channels[2] = blue;
        shuffle.channels[3] = alpha;
    }
    shuffle.levelsEnabled = levels ? 1u : 0u;
    return shuffle;
}

int ShuffleOutputs(substance::LinkerHandle* linker, std::span<ProceduralLinkerOutput> outputs,
                   std::span<ProceduralUIDSet* const> alteredTextures)
{
    for (ProceduralLinkerOutput& output : outputs)
    {
        output.sourceUID = output.outputUID.linked;
        uint32_t newUID = 0;
        const int error = substance::LinkerHandleShuffleOutput(
            linker, SubstanceFormatCode(output.requestedTextureFormat), output.mipmaps, substance::kShuffleConstant,
            BuildChannelShuffle(output), &newUID);
        if (error != substance::kErrorNone)
            return error;
        output.outputUID.linked = newUID;
        if (output.alphaSource == 0)
            continue;
        for (ProceduralUIDSet* altered : alteredTextures)
        {
            if (altered->count(output.alphaSourceUID.package) != 0)
                altered->insert(output.outputUID.package);
        }
    }
    return substance::kErrorNone;
}

void SetCurrentLinkerJob(ProceduralLinkerJob* job)
{
    s_CurrentJob = job;
}

void* OnLinkerUidCollision(void* userValue, int kind, uint32_t oldUID, uint32_t newUID)
{
    if (s_CurrentJob == nullptr)
        return userValue;
    if (kind == substance::kCollisionOutput)
    {
        for (ProceduralLinkerOutput& output : s_CurrentJob->outputs)
        {
            if (output.outputUID.package == oldUID)
                output.outputUID.linked = newUID;
            if (output.alphaSourceUID.package == oldUID)
                output.alphaSourceUID.linked = newUID;
        }
    }
    else if (kind == substance::kCollisionInput)
    {
        for (ProceduralUIDPair& input : s_CurrentJob->inputs)
        {
            if (input.package == oldUID)
            {
                input.linked = newUID;
                break;
            }
        }
    }
    return userValue;
}
