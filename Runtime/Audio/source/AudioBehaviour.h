#pragma once
#include "Runtime/GameCode/Behaviour.h"

// The base of the audio components that sit on game objects: sources and listeners.
class AudioBehaviour : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(AudioBehaviour)

public:
    static constexpr int32_t kClassID = 180;

    AudioBehaviour(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode) {}
};
