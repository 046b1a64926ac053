#pragma once
#include <cstdint>

#include "Runtime/Animation/Director/DirectorGraph.h"
#include "Runtime/Animation/Director/DirectorGraphPlayer.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Pravix/PlayableHandle.h"

// The component that plays one playable graph at a time: it binds the graph's root to itself and lets
// the director schedule it. Abstract: the animator is the player the engine builds. Its stored form is
// the behaviour's. Main thread.
class DirectorPlayer : public Behaviour, public DirectorGraphPlayer
{
    TESSALY_DECLARE_OBJECT_CLASS(DirectorPlayer)

public:
    static constexpr int32_t kClassID = 320;

    DirectorPlayer(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode) {}

    void CleanupBeforeDestroy() override;
    void RegisterWithManagers() override {}
    void UnregisterFromManagers() override {}

    virtual DirectorTimeUpdateMode GetTimeUpdateMode() const { return kDirectorTimePlayerDefault; }
    // Moves the current graph's clock; nothing without a graph.
    virtual void SetTime(double time);
    virtual double GetTime() const;
    // Stops the current graph and plays a new one from the handle's node, handing the player data to
    // its scripts' frames; an invalid handle binds nothing and reports it.
    virtual void Play(PlayableHandle handle, ManagedObjectPtr playerData = nullptr);
    // The current graph leaves the scheduler at the next stage.
    virtual void Stop();
    // The stage of a graph not yet scheduled.
    virtual void ChooseStage();

    DirectorGraph* GetGraph() const { return m_Graph; }

private:
    DirectorGraph* m_Graph = nullptr;
};
