#include "managed/engine/AudioClip.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/AudioClipCalls.h"

ENGINE_CLASS(AudioClip, TessalyEngine::Object) {}
ENGINE_CLASS_NAMED(TessalyEngine::AudioClipPCMReaderHandler, TessalyEngine::AudioClipPCMReaderDelegate, "TessalyEngine",
                   "PCMReaderCallback")
{
    c.DeclaringClass<TessalyEngine::AudioClip>();
}
ENGINE_CLASS_NAMED(TessalyEngine::AudioClipPCMSetPositionHandler, TessalyEngine::AudioClipPCMSetPositionDelegate,
                   "TessalyEngine", "PCMSetPositionCallback")
{
    c.DeclaringClass<TessalyEngine::AudioClip>();
}

namespace TessalyEngine
{
float AudioClip::GetLength()
{
    return InternalCalls::AudioClipGetLength(this);
}

void AudioClip::InvokePCMReaderCallback_Internal(pravix::Array<float>* data)
{
    if (AudioClipPCMReaderHandler* callback = m_PCMReaderCallback.Get())
        callback->Invoke(data);
}

void AudioClip::InvokePCMSetPositionCallback_Internal(int32_t position)
{
    if (AudioClipPCMSetPositionHandler* callback = m_PCMSetPositionCallback.Get())
        callback->Invoke(position);
}
} // namespace TessalyEngine
