#include "Runtime/Audio/source/AudioBehaviour.h"

#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord AudioBehaviour::s_TypeRecord;

void AudioBehaviour::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<AudioBehaviour>(&Behaviour::s_TypeRecord, kClassID, "AudioBehaviour", "", true));
}
