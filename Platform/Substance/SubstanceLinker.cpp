#include "Platform/Substance/SubstanceLinker.h"

#include <algorithm>

namespace substance
{
bool IsKnownFormatCode(int formatCode)
{
    return formatCode == 0 || formatCode == 1 || formatCode == 7 || formatCode == 11 || formatCode == 17;
}

void Linker::SetCollisionCallback(CollisionCallback callback, void* userData)
{
    m_Callback = callback;
    m_CallbackData = userData;
}

bool Linker::IsInUse(uint32_t uid) const
{
    return FindOutput(uid) != nullptr || std::find(m_Inputs.begin(), m_Inputs.end(), uid) != m_Inputs.end();
}

uint32_t Linker::Claim(uint32_t wanted, int kind)
{
    uint32_t uid = wanted;
    if (IsInUse(uid))
    {
        while (IsInUse(m_NextFreeUID))
            ++m_NextFreeUID;
        uid = m_NextFreeUID++;
        if (m_Callback != nullptr)
            m_Callback(m_CallbackData, kind, wanted, uid);
    }
    return uid;
}

OutputHandle Linker::DeclareOutput(uint32_t uid)
{
    const uint32_t claimed = Claim(uid, kCollisionOutput);
    m_Outputs.push_back(Output{claimed, 0, 0, ChannelMapping{}});
    return static_cast<OutputHandle>(m_Outputs.size() - 1);
}

void Linker::DeclareInput(uint32_t uid)
{
    m_Inputs.push_back(Claim(uid, kCollisionInput));
}

Error Linker::SetOutputFormat(OutputHandle output, int formatCode, int mipmapMode, const ChannelMapping& mapping,
                              uint32_t& newUID)
{
    if (output >= m_Outputs.size())
        return kErrorInvalidHandle;
    if (!IsKnownFormatCode(formatCode))
        return kErrorUnsupportedFormat;
    for (const ChannelSource& channel : mapping.channels)
    {
        if (channel.component < 0 || channel.component > 3 || FindOutput(channel.sourceUID) == nullptr)
            return kErrorInvalidMapping;
    }
    while (IsInUse(m_NextFreeUID))
        ++m_NextFreeUID;
    newUID = m_NextFreeUID++;
    m_Outputs.push_back(Output{newUID, formatCode, mipmapMode, mapping});
    return kErrorNone;
}

const Linker::Output* Linker::FindOutput(uint32_t uid) const
{
    for (const Output& output : m_Outputs)
    {
        if (output.uid == uid)
            return &output;
    }
    return nullptr;
}
} // namespace substance
