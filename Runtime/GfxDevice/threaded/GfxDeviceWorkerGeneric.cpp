#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/GfxStreamCodec.h"

// The decoders of the operations the list streams generically.
#define GFX_WORKER_DECODER_Generic(Name, Command, Publish)                                                             \
    bool GfxDeviceWorker::Decode##Command(GfxCommandReader& reader)                                                    \
    {                                                                                                                  \
        DecodeGfxOperation<&GfxDevice::Name>(reader, *m_RealDevice, kWorkerPublishes_##Publish);                       \
        return true;                                                                                                   \
    }
#define GFX_WORKER_DECODER_GenericAfterShared GFX_WORKER_DECODER_Generic
#define GFX_WORKER_DECODER_GenericOwn GFX_WORKER_DECODER_Generic
#define GFX_WORKER_DECODER_GenericResource GFX_WORKER_DECODER_Generic
#define GFX_WORKER_DECODER_GenericCreate(Name, Command, Publish)                                                       \
    bool GfxDeviceWorker::Decode##Command(GfxCommandReader& reader)                                                    \
    {                                                                                                                  \
        DecodeGfxCreation<&GfxDevice::Name>(reader, *m_RealDevice, kWorkerPublishes_##Publish);                        \
        return true;                                                                                                   \
    }
#define GFX_WORKER_DECODER_GenericReply(Name, Command, Publish)                                                        \
    bool GfxDeviceWorker::Decode##Command(GfxCommandReader& reader)                                                    \
    {                                                                                                                  \
        if (DecodeGfxReply<&GfxDevice::Name>(reader, *m_RealDevice, kWorkerPublishes_##Publish))                       \
            m_ReplySemaphore.Signal();                                                                                 \
        return true;                                                                                                   \
    }
#define GFX_WORKER_DECODER_GenericReplyOwn GFX_WORKER_DECODER_GenericReply
#define GFX_WORKER_DECODER_GenericEnd(Name, Command, Publish)                                                          \
    bool GfxDeviceWorker::Decode##Command(GfxCommandReader& reader)                                                    \
    {                                                                                                                  \
        DecodeGfxEnd<&GfxDevice::Name>(reader, *m_RealDevice, kWorkerPublishes_##Publish);                             \
        return true;                                                                                                   \
    }
#define GFX_WORKER_DECODER_Custom(Name, Command, Publish)
#define GFX_WORKER_DECODER_Local(Name, Command, Publish)
#define GFX_DEVICE_OPERATION(Return, Name, Parameters, Arguments, Qualifier, Command, Stream, Publish, ...)            \
    GFX_WORKER_DECODER_##Stream(Name, Command, Publish)
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_DEVICE_OPERATION
