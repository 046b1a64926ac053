#pragma once
#include <cstdint>

#include "Runtime/Audio/sound/SoundList.h"
#include "Runtime/Audio/source/AudioBehaviour.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GameCode/BehaviourTransfer.h"

// The component that places the audio engine's listener at its game object. Sources measure their
// distances from the listener registered last. Main thread.
class AudioListener : public AudioBehaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(AudioListener)

public:
    static constexpr int32_t kClassID = 81;

    AudioListener(MemLabel label, ObjectCreationMode creationMode) : AudioBehaviour(label, creationMode) {}

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Behaviour::Transfer(transfer); }
    TESSALY_DECLARE_TRANSFER_SLOTS

    void Update() override;
    void FixedUpdate() override;
    void RegisterWithManagers() override;
    void UnregisterFromManagers() override;

    // Writes the engine's listener 0 from the transform and the motion since the last update.
    void Update3D();
    // The game object's script filters go at the head of "FX_IgnoreVol", so every source but those that
    // bypass listener effects passes them; a filter a source claimed first stays with it.
    void ApplyFilters();
    void ReleaseFilters();

    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    const Vector3f& GetLastVelocity() const { return m_LastVelocity; }
    SoundListNode<AudioListener>& GetListenerNode() { return m_ListenerNode; }

private:
    static void StaticInitialize();
    Vector3f m_LastPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_LastVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    SoundListNode<AudioListener> m_ListenerNode{this};
};
