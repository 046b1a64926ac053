#include "Runtime/Files/Local/LocalFileSystemHandler.h"

#include <cerrno>

FileSystemError LocalFileSystemHandler::TranslateErrno(int errorNumber)
{
    switch (errorNumber)
    {
    case 0:
        return kFileErrorNone;
    case EPERM:
    case EACCES:
        return kFileErrorAccessDenied;
    case ENOENT:
        return kFileErrorNotFound;
    case EXDEV:
        return kFileErrorCrossDevice;
    default:
        return kFileErrorFailed;
    }
}
