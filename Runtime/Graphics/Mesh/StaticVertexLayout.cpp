#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"

#include <algorithm>
#include <vector>

#include "Runtime/Graphics/Mesh/MeshVertexFormatManager.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"

namespace
{
std::vector<StaticVertexLayout*>& Holders()
{
    static std::vector<StaticVertexLayout*> s_Holders;
    return s_Holders;
}
} // namespace

void StaticVertexLayout::Register(StaticVertexLayout& holder, uint32_t channelMask)
{
    holder.channelMask = channelMask;
    // Module start-up runs again in every program that restarts its modules.
    if (std::find(Holders().begin(), Holders().end(), &holder) == Holders().end())
        Holders().push_back(&holder);
}

void StaticVertexLayout::ResolveAll()
{
    for (StaticVertexLayout* holder : Holders())
    {
        ChannelInfo channels[kVertexChannelCount] = {};
        uint32_t offset = 0;
        for (int n = 0; n < kVertexChannelCount; n++)
        {
            if ((holder->channelMask & (1u << n)) == 0)
                continue;
            const ChannelFormat& format = DefaultChannelFormats()[n];
            channels[n] = ChannelInfo{0, static_cast<uint8_t>(offset), format.format, format.dimension};
            offset += GetVertexFormatSize(format.format) * format.dimension;
        }
        holder->layout = &MeshVertexFormatManager::Instance().FindOrAdd(channels);
    }
}
