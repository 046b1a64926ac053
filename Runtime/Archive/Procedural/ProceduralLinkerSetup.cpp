#include "Runtime/Archive/Procedural/ProceduralLinkerSetup.h"

namespace
{
// Engine texture format whose channels the linker stores alpha first.
constexpr int kAlphaFirstTextureFormat = 5;

substance::ChannelSource Channel(uint32_t uid, int component, float levelMin = 0.0f, float levelMax = 0.0f)
{
    return substance::ChannelSource{uid, component, levelMin, levelMax};
}
} // namespace

int SubstanceFormatCode(int textureFormat)
{
    switch (textureFormat)
    {
    case 10:
        return 1;
    case 12:
        return 17;
    case 32:
    case 33:
        return 7;
    case 34:
        return 11;
    default:
        return 0;
    }
}

substance::ChannelMapping BuildChannelMapping(const ProceduralOutputDescriptor& output)
{
    const uint32_t u = output.uid.currentUID;
    substance::ChannelSource red, green, blue, alpha;
    bool levels = true;
    if (output.kind == 3)
    {
        red = green = blue = Channel(u, 1, 1, 0);
        alpha = Channel(u, 0, 0, 1);
    }
    else if (output.kind == 4)
    {
        red = Channel(u, 0, 0, 1);
        green = Channel(u, 1, 1, 0);
        blue = Channel(u, 2, 0, 1);
        alpha = Channel(u, 3, 0, 1);
    }
    else
    {
        const uint32_t a =
            output.hasAlphaSource && output.alphaSource.currentUID != 0 ? output.alphaSource.currentUID : u;
        const int component = output.alphaFlags[0] != 0 ? 0 : 3;
        levels = output.alphaFlags[1] != 0;
        // Without levels the range is unused and stays 0.
        const float top = levels ? 1.0f : 0.0f;
        red = Channel(u, 0, 0, top);
        green = Channel(u, 1, 0, top);
        blue = Channel(u, 2, 0, top);
        alpha = Channel(a, component, top, 0);
    }

    substance::ChannelMapping mapping;
    if (output.textureFormat == kAlphaFirstTextureFormat)
    {
        mapping.channels[0] = alpha;
        mapping.channels[1] = red;
        mapping.channels[2] = green;
        mapping.channels[3] = blue;
    }
    else
    {
        mapping.channels[0] = red;
        mapping.channels[1] = green;
        mapping.channels[2] = blue;
        mapping.channels[3] = alpha;
    }
    mapping.levelsApplied = levels ? 1u : 0u;
    return mapping;
}

substance::Error SetUpProceduralOutputFormats(substance::Linker& linker, std::span<ProceduralOutputDescriptor> outputs,
                                              std::span<ProceduralUIDSet> materialOutputUIDs)
{
    // Mipmap mode asked of the linker for every output.
    constexpr int kMipmapMode = 2;
    for (ProceduralOutputDescriptor& output : outputs)
    {
        output.previousUID = output.uid.currentUID;
        uint32_t newUID = 0;
        const substance::Error error = linker.SetOutputFormat(output.handle, SubstanceFormatCode(output.textureFormat),
                                                              kMipmapMode, BuildChannelMapping(output), newUID);
        if (error != substance::kErrorNone)
            return error;
        output.uid.currentUID = newUID;
        if (!output.hasAlphaSource)
            continue;
        for (ProceduralUIDSet& uids : materialOutputUIDs)
        {
            if (uids.count(output.alphaSource.currentUID) != 0)
                uids.insert(newUID);
        }
    }
    return substance::kErrorNone;
}

void OnProceduralUIDCollision(void* userData, int kind, uint32_t oldUID, uint32_t newUID)
{
    ProceduralLinkerUIDs& uids = *static_cast<ProceduralLinkerUIDs*>(userData);
    if (kind == substance::kCollisionOutput)
    {
        for (ProceduralOutputDescriptor& output : uids.outputs)
        {
            for (ProceduralUIDPair* pair : {&output.uid, &output.alphaSource})
            {
                if (pair->keyUID == oldUID)
                    pair->currentUID = newUID;
            }
        }
    }
    else if (kind == substance::kCollisionInput)
    {
        for (ProceduralUIDPair& input : uids.inputs)
        {
            if (input.keyUID == oldUID)
            {
                input.currentUID = newUID;
                return;
            }
        }
    }
}
