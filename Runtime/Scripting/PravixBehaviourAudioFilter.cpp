#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScriptCache.h"

FMOD::DSP* PravixBehaviour::GetOrCreateCustomFilterDSP()
{
    IAudio* audio = AudioInterfaceInstance();
    if (audio == nullptr)
        return nullptr;
    if (m_CustomFilter == nullptr)
    {
        if (!Method(kOnAudioFilterReadSlot) || !IsGameObjectActive())
            return nullptr;
        m_CustomFilter = audio->CreateCustomFilter(*this);
        // Made after this component registered: it would otherwise stay bypassed until the next
        // registration.
        if (IsActiveAndEnabled())
            SetCustomFilterBypass(false);
    }
    return audio->GetOrCreateCustomFilterDSP(*m_CustomFilter);
}

FMOD::DSP* PravixBehaviour::GetCustomFilterDSP() const
{
    IAudio* audio = AudioInterfaceInstance();
    return audio != nullptr && m_CustomFilter != nullptr ? audio->GetCustomFilterDSP(*m_CustomFilter) : nullptr;
}

void PravixBehaviour::SetCustomFilterBypass(bool bypass) const
{
    if (FMOD::DSP* dsp = GetCustomFilterDSP())
        AudioInterfaceInstance()->SetDSPBypass(*dsp, bypass);
}
