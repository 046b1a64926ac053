#include "Platform/FMOD/ChannelGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Platform/FMOD/Channel.h"
#include "Platform/FMOD/DSP.h"
#include "Platform/FMOD/Entry.h"

namespace FMOD
{
ChannelGroup::ChannelGroup(System* system, const char* name) : m_System(system)
{
    std::snprintf(m_Name, sizeof m_Name, "%s", name);
    m_Fader = New<DSP>(system, DSP::Kind::kFader, NamedDescription(m_Name));
    m_Submix = New<DSP>(system, DSP::Kind::kSubmix, NamedDescription("Channel mix"));
    m_Fader->m_Group = this;
    m_Submix->m_Group = this;
    m_Fader->Connect(m_Submix);
}

ChannelGroup::~ChannelGroup()
{
    m_Fader->DisconnectAllLocked(true, true);
    m_Submix->DisconnectAllLocked(true, true);
    Delete(m_Fader);
    Delete(m_Submix);
}

DSP* ChannelGroup::Head() const
{
    DSP* head = m_Fader;
    while (head->m_Outputs.size() == 1 && head->m_Outputs[0]->m_Group == this &&
           head->m_Outputs[0]->m_Kind == DSP::Kind::kCustom)
        head = head->m_Outputs[0];
    return head;
}

void ChannelGroup::AttachTo(ChannelGroup* parent)
{
    m_Parent = parent;
    parent->m_Children.push_back(this);
    parent->m_Submix->Connect(Head());
}

void ChannelGroup::Detach()
{
    if (!m_Parent)
        return;
    m_Parent->m_Submix->Disconnect(Head());
    m_Parent->m_Children.erase(std::find(m_Parent->m_Children.begin(), m_Parent->m_Children.end(), this));
    m_Parent = nullptr;
}

float ChannelGroup::ChainVolume() const
{
    float volume = 1;
    for (const ChannelGroup* group = this; group; group = group->m_Parent)
        volume *= group->m_Volume;
    return volume;
}

Result ChannelGroup::release()
{
    System* system = m_System;
    {
        FMOD_ENTER(system, "ChannelGroup::release");
        if (this == system->m_Master)
            return kErrInvalidParam;
        for (Voice& voice : system->m_Voices)
            if (voice.active && voice.group == this)
                voice.group = system->m_Master;
        while (!m_Children.empty())
        {
            ChannelGroup* child = m_Children.back();
            child->Detach();
            child->AttachTo(system->m_Master);
        }
        Detach();
        while (Head() != m_Fader)
            Head()->RemoveLocked();
        system->ForgetGroup(this);
        Delete(this);
    }
    return kOk;
}

Result ChannelGroup::addGroup(ChannelGroup* group)
{
    FMOD_ENTER(m_System, "ChannelGroup::addGroup");
    if (!group)
        return kErrInvalidParam;
    for (const ChannelGroup* ancestor = this; ancestor; ancestor = ancestor->m_Parent)
        if (ancestor == group)
            return kErrInvalidParam;
    group->Detach();
    group->AttachTo(this);
    return kOk;
}

Result ChannelGroup::getParentGroup(ChannelGroup** group)
{
    FMOD_ENTER(m_System, "ChannelGroup::getParentGroup");
    if (!group)
        return kErrInvalidParam;
    *group = m_Parent;
    return kOk;
}

Result ChannelGroup::addDSP(DSP* dsp)
{
    FMOD_ENTER(m_System, "ChannelGroup::addDSP");
    if (!dsp || dsp->m_Kind != DSP::Kind::kCustom)
        return kErrInvalidParam;
    dsp->RemoveLocked();
    DSP* head = Head();
    const Vec<DSP*> outputs = head->m_Outputs;
    for (DSP* output : outputs)
    {
        output->Disconnect(head);
        output->Connect(dsp);
    }
    dsp->Connect(head);
    dsp->m_Group = this;
    dsp->Reset();
    return kOk;
}

Result ChannelGroup::getDSPHead(DSP** dsp)
{
    FMOD_ENTER(m_System, "ChannelGroup::getDSPHead");
    if (!dsp)
        return kErrInvalidParam;
    *dsp = Head();
    return kOk;
}

Result ChannelGroup::setVolume(float volume)
{
    FMOD_ENTER(m_System, "ChannelGroup::setVolume");
    if (std::isnan(volume))
        return kErrInvalidParam;
    m_Volume = std::fmin(std::fmax(volume, 0.0f), 1.0f);
    return kOk;
}

Result ChannelGroup::setAudibilityFactor(float factor)
{
    FMOD_ENTER(m_System, "ChannelGroup::setAudibilityFactor");
    if (!(factor >= 0))
        return kErrInvalidParam;
    m_Audibility = factor;
    return kOk;
}
} // namespace FMOD
