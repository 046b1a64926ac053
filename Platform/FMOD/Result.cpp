#include "Platform/FMOD/Types.h"

namespace FMOD
{
namespace
{
constexpr int kLastCode = 95;
} // namespace

const char* ErrorString(int code)
{
    switch (code)
    {
    case kOk:
        return "No errors.";
    case kErrChannelAlloc:
        return "Every voice is in use; nothing was played.";
    case kErrDSPConnection:
        return "The connection would make a loop in the effect graph.";
    case kErrFileBad:
        return "A file operation failed.";
    case kErrFileEof:
        return "The file ended before the bytes asked for.";
    case kErrFileNotFound:
        return "The file could not be opened.";
    case kErrFormat:
        return "The data is not in a format this engine decodes, or its chunks lie about their sizes.";
    case kErrInitialized:
        return "This can only be done before the system is initialised.";
    case kErrFileNoHandle:
        return "The file operation was given no file.";
    case kErrInvalidHandle:
        return "The object is gone: it was released, or its playback ended.";
    case kErrInvalidParam:
        return "A parameter is out of its range.";
    case kErrMemory:
        return "Out of memory.";
    case kErrNotReady:
        return "The sound has not finished opening.";
    case kErrOutputInit:
        return "The output could not be started.";
    case kErrUnsupported:
        return "This engine does not offer that.";
    case kErrUninitialized:
        return "The system is not initialised.";
    default:
        return code >= 0 && code <= kLastCode ? "An error this engine never reports." : "Unknown error.";
    }
}
} // namespace FMOD
