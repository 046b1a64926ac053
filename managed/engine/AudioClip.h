#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/NamedDelegate.h"
#include "managed/engine/Object.h"

namespace TessalyEngine
{
class AudioClipPCMReaderHandler;
class AudioClipPCMSetPositionHandler;

// TessalyEngine.AudioClip: a sound asset; its samples and length are the engine's. The two callbacks are
// a script's to set: nothing here assigns them.
class AudioClip : public Object
{
    PRAVIX_OBJECT(AudioClip, Object)
public:
    AudioClip() = default;

    float GetLength();

    // Called by name from native code: each invokes its callback when one is set.
    PRAVIX_MESSAGE(void, InvokePCMReaderCallback_Internal, pravix::Array<float>* data);
    PRAVIX_MESSAGE(void, InvokePCMSetPositionCallback_Internal, int32_t position);

    PRAVIX_FIELD(m_PCMReaderCallback, pravix::kFieldPrivate, pravix::Ref<AudioClipPCMReaderHandler>);
    PRAVIX_FIELD(m_PCMSetPositionCallback, pravix::kFieldPrivate, pravix::Ref<AudioClipPCMSetPositionHandler>);
};

using AudioClipPCMReaderDelegate = NamedDelegate<AudioClipPCMReaderHandler, void, pravix::Array<float>*>;
using AudioClipPCMSetPositionDelegate = NamedDelegate<AudioClipPCMSetPositionHandler, void, int32_t>;

// TessalyEngine.AudioClip/PCMReaderCallback: fills the array with samples.
class AudioClipPCMReaderHandler : public AudioClipPCMReaderDelegate
{
    PRAVIX_OBJECT(AudioClipPCMReaderHandler, AudioClipPCMReaderDelegate)
public:
    AudioClipPCMReaderHandler() = default;
};

// TessalyEngine.AudioClip/PCMSetPositionCallback: the reader's new sample position.
class AudioClipPCMSetPositionHandler : public AudioClipPCMSetPositionDelegate
{
    PRAVIX_OBJECT(AudioClipPCMSetPositionHandler, AudioClipPCMSetPositionDelegate)
public:
    AudioClipPCMSetPositionHandler() = default;
};
} // namespace TessalyEngine
