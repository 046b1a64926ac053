#include "Runtime/Animation/Director/DirectorPlayer.h"

#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord DirectorPlayer::s_TypeRecord;

void DirectorPlayer::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<DirectorPlayer>(&Behaviour::s_TypeRecord, kClassID, "DirectorPlayer", "", true));
}

void DirectorPlayer::CleanupBeforeDestroy()
{
    GetDirectorManager()->RemovePlayerGraphs(this);
    Stop();
}

void DirectorPlayer::SetTime(double time)
{
    if (m_Graph != nullptr)
        SetDirectorGraphTime(*m_Graph, time);
}

double DirectorPlayer::GetTime() const
{
    return m_Graph != nullptr ? m_Graph->frameData.time : 0;
}

void DirectorPlayer::Play(PlayableHandle handle, ManagedObjectPtr playerData)
{
    Stop();
    DirectorManager& director = *GetDirectorManager();
    // A manual graph is never scheduled, so no scheduler list holds it.
    m_Graph = director.CreateGraph(GetTimeUpdateMode());
    ChooseStage();
    director.Bind(*m_Graph, handle.IsValid() ? handle.record->node : nullptr, this, -1, playerData);
    director.Register(*m_Graph);
}

void DirectorPlayer::Stop()
{
    if (m_Graph == nullptr)
        return;
    GetDirectorManager()->Stop(m_Graph);
    m_Graph = nullptr;
}

void DirectorPlayer::ChooseStage()
{
    if (m_Graph != nullptr && !m_Graph->registered)
        m_Graph->stage = kDirectorAfterUpdateStage;
}
