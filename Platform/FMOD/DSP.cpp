#include "Platform/FMOD/DSP.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Platform/FMOD/Entry.h"

namespace FMOD
{
namespace
{
void EraseOne(Vec<DSP*>& units, DSP* unit)
{
    auto it = std::find(units.begin(), units.end(), unit);
    if (it != units.end())
        units.erase(it);
}
} // namespace

DSPDescription NamedDescription(const char* name)
{
    DSPDescription description{};
    std::snprintf(description.name, sizeof description.name, "%s", name);
    return description;
}

DSP::DSP(System* system, Kind kind, const DSPDescription& description)
    : m_System(system), m_Kind(kind), m_Description(description), m_State{this, nullptr},
      m_UserData(description.userdata)
{
    m_Description.name[sizeof m_Description.name - 1] = 0;
}

DSP::~DSP() = default;

void DSP::Connect(DSP* input)
{
    m_Inputs.push_back(input);
    input->m_Outputs.push_back(this);
}

void DSP::Disconnect(DSP* input)
{
    EraseOne(m_Inputs, input);
    EraseOne(input->m_Outputs, this);
}

void DSP::DisconnectAllLocked(bool inputs, bool outputs)
{
    while (inputs && !m_Inputs.empty())
        Disconnect(m_Inputs.back());
    while (outputs && !m_Outputs.empty())
        m_Outputs.back()->Disconnect(this);
}

void DSP::RemoveLocked()
{
    const Vec<DSP*> inputs = m_Inputs;
    const Vec<DSP*> outputs = m_Outputs;
    DisconnectAllLocked(true, true);
    for (DSP* output : outputs)
        for (DSP* input : inputs)
            output->Connect(input);
    m_Group = nullptr;
}

bool DSP::Reaches(const DSP* target) const
{
    if (this == target)
        return true;
    for (const DSP* input : m_Inputs)
        if (input->Reaches(target))
            return true;
    return false;
}

void DSP::Reset()
{
    if (m_Kind == Kind::kCustom && m_Description.reset)
        m_Description.reset(&m_State);
}

Result DSP::release()
{
    System* system = m_System;
    {
        FMOD_ENTER(system, "DSP::release");
        if (EngineOwned() || m_Kind == Kind::kReverb)
            return kErrInvalidParam;
        RemoveLocked();
        system->ForgetDSP(this);
        if (m_Description.release)
            m_Description.release(&m_State);
        Delete(this);
    }
    return kOk;
}

Result DSP::remove()
{
    FMOD_ENTER(m_System, "DSP::remove");
    if (EngineOwned())
        return kErrInvalidParam;
    RemoveLocked();
    return kOk;
}

Result DSP::addInput(DSP* input)
{
    FMOD_ENTER(m_System, "DSP::addInput");
    if (!input)
        return kErrInvalidParam;
    if (input->Reaches(this))
        return kErrDSPConnection;
    Connect(input);
    input->Reset();
    return kOk;
}

Result DSP::disconnectAll(bool inputs, bool outputs)
{
    FMOD_ENTER(m_System, "DSP::disconnectAll");
    DisconnectAllLocked(inputs, outputs);
    return kOk;
}

Result DSP::getInput(int index, DSP** input)
{
    FMOD_ENTER(m_System, "DSP::getInput");
    if (!input)
        return kErrInvalidParam;
    *input = index >= 0 && size_t(index) < m_Inputs.size() ? m_Inputs[index] : nullptr;
    return *input ? kOk : kErrInvalidParam;
}

Result DSP::getOutput(int index, DSP** output)
{
    FMOD_ENTER(m_System, "DSP::getOutput");
    if (!output)
        return kErrInvalidParam;
    *output = index >= 0 && size_t(index) < m_Outputs.size() ? m_Outputs[index] : nullptr;
    return *output ? kOk : kErrInvalidParam;
}

Result DSP::getNumInputs(int* numinputs)
{
    FMOD_ENTER(m_System, "DSP::getNumInputs");
    if (!numinputs)
        return kErrInvalidParam;
    *numinputs = static_cast<int>(m_Inputs.size());
    return kOk;
}

Result DSP::getInfo(char* name, unsigned* version, int* channels)
{
    FMOD_ENTER(m_System, "DSP::getInfo");
    if (name)
        std::memcpy(name, m_Description.name, sizeof m_Description.name);
    if (version)
        *version = m_Description.version;
    if (channels)
        *channels = m_System->OutputChannels();
    return kOk;
}

Result DSP::setBypass(bool bypass)
{
    FMOD_ENTER(m_System, "DSP::setBypass");
    m_Bypass = bypass;
    return kOk;
}

Result DSP::getBypass(bool* bypass)
{
    FMOD_ENTER(m_System, "DSP::getBypass");
    if (!bypass)
        return kErrInvalidParam;
    *bypass = m_Bypass;
    return kOk;
}

Result DSP::setUserData(void* userdata)
{
    FMOD_ENTER(m_System, "DSP::setUserData");
    m_UserData = userdata;
    return kOk;
}

Result DSP::getUserData(void** userdata)
{
    FMOD_ENTER(m_System, "DSP::getUserData");
    if (!userdata)
        return kErrInvalidParam;
    *userdata = m_UserData;
    return kOk;
}
} // namespace FMOD
