#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Shaders/Serialized/SerializedProgram.h"

bool ChannelBindings::IsValidPair(int32_t source, int32_t target)
{
    return (source == 0 && target == 0) || target == -1 || (target >= 12 && target <= 27) ||
           (source == 1 && target == 2) || (source == 2 && target == 1) ||
           (source >= 3 && source <= 7 && target >= 3 && target <= 11);
}

void ChannelBindings::Add(int32_t source, int32_t target, bool validate, ShaderErrors* errors)
{
    if (validate && !IsValidPair(source, target))
    {
        if (errors != nullptr)
        {
            ShaderErrorRecord record;
            record.message = FormatToString("Invalid channel binding (%d to %d)", source, target).c_str();
            errors->Add(record);
        }
        return;
    }
    if (target != -1)
    {
        ShaderBindChannel* bound = nullptr;
        for (ShaderBindChannel& channel : m_Channels)
            if (channel.target == target)
            {
                bound = &channel;
                break;
            }
        if (bound != nullptr)
            bound->source = source;
        else
            m_Channels.push_back(ShaderBindChannel{source, target});
    }
    // Unsigned, so that a negative source from data picks a bit as well.
    m_SourceMap |= 1u << (uint32_t(source) & 31u);
}
