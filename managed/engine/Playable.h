#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine::Experimental::Director
{
// TessalyEngine.Experimental.Director.PlayState, passed through.
enum PlayState : int32_t
{
    kPlayStatePaused = 0,
    kPlayStatePlaying = 1,
};

// TessalyEngine.Experimental.Director.Playable: a versioned handle on a node of the director's graph. The
// all-zero value is no playable at all: every call but IsValid raises on it, as on a null or stale
// handle.
struct Playable
{
    PRAVIX_VALUE_TYPE(Playable)

    // The node's handle record, then the version the handle was made with.
    PRAVIX_FIELD(m_Handle, pravix::kFieldPrivate, intptr_t) = 0;
    PRAVIX_FIELD(m_Version, pravix::kFieldPrivate, int32_t) = 0;

    bool IsValid() const;
    void Destroy() const;
    int32_t GetInputCount() const;
    int32_t GetOutputCount() const;
    PlayState GetPlayState() const;
    void SetPlayState(PlayState state) const;
    double GetTime() const;
    void SetTime(double time) const;
    double GetDuration() const;
    void SetDuration(double duration) const;
    // A free port gives the null handle.
    Playable GetInput(int32_t index) const;
    Playable GetOutput(int32_t index) const;
    // Every input port's source, free ports as null handles.
    pravix::Array<Playable>* GetInputs() const;
    void SetInputWeight(int32_t index, float weight) const;
    float GetInputWeight(int32_t index) const;
    // -1 passes when any port will do; other indices must name an input.
    bool CheckInputBounds(int32_t index) const { return CheckInputBounds(index, false); }
    bool CheckInputBounds(int32_t index, bool acceptAny) const;

    // Feeds source's output port into target's input port (-1 appends one).
    static bool Connect(Playable source, Playable target, int32_t sourceOutputPort, int32_t targetInputPort);
    static void Disconnect(Playable target, int32_t inputPort);

    // Equal when both name the same node with the same version.
    bool EqualsObject(pravix::Object* other) const;
    int32_t GetHashCode() const
    {
        return m_Version ^ static_cast<int32_t>(static_cast<uint32_t>(static_cast<uintptr_t>(m_Handle)));
    }
    bool SameHandle(const Playable& other) const { return m_Handle == other.m_Handle && m_Version == other.m_Version; }

    // The forwarders of the handle's internal calls.
    static bool IsValidInternal(Playable& playable);
    static int32_t GetInputCountInternal(Playable& playable);
    static Playable GetInputInternal(Playable& playable, int32_t index);
    static void SetInputWeightFromIndexInternal(Playable& playable, int32_t index, float weight);
};

// TessalyEngine.Experimental.Director.Playables: connections, destruction and casts of handles.
class Playables : public pravix::Object
{
    PRAVIX_OBJECT(Playables, pravix::Object)
public:
    static bool IsValid(Playable playable) { return playable.IsValid(); }
    static int32_t GetInputCount(Playable playable) { return playable.GetInputCount(); }
    static int32_t GetOutputCount(Playable playable) { return playable.GetOutputCount(); }
    static PlayState GetPlayState(Playable playable) { return playable.GetPlayState(); }
    static void SetPlayState(Playable playable, PlayState state) { playable.SetPlayState(state); }
    static double GetTime(Playable playable) { return playable.GetTime(); }
    static void SetTime(Playable playable, double time) { playable.SetTime(time); }
    static double GetDuration(Playable playable) { return playable.GetDuration(); }
    static void SetDuration(Playable playable, double duration) { playable.SetDuration(duration); }
    static Playable GetInput(Playable playable, int32_t index) { return playable.GetInput(index); }
    static Playable GetOutput(Playable playable, int32_t index) { return playable.GetOutput(index); }
    static float GetInputWeight(Playable playable, int32_t index) { return playable.GetInputWeight(index); }
    static void SetInputWeight(Playable playable, int32_t index, float weight)
    {
        playable.SetInputWeight(index, weight);
    }
    static bool CheckInputBounds(Playable playable, int32_t index) { return playable.CheckInputBounds(index, false); }
    static bool Equals(Playable playable, pravix::Object* other)
    {
        return other != nullptr && playable.EqualsObject(other);
    }

    // A new object of the type carrying the node's handle; null for a stale version.
    static pravix::Object* CastToInternal(pravix::Object* type, intptr_t node, int32_t version);
    static void InternalDestroy(Playable& playable);
    static bool ConnectInternal(Playable& source, Playable& target, int32_t sourceOutputPort, int32_t targetInputPort);
    static void DisconnectInternal(Playable& target, int32_t inputPort);
};
} // namespace TessalyEngine::Experimental::Director

PRAVIX_ENUM(TessalyEngine::Experimental::Director::PlayState)
