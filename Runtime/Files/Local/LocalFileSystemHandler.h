#pragma once
#include "Runtime/Files/FileSystemHandler.h"

// The handler for the operating system's own files. Every path that no mounted handler claims is a
// local path until the player data archive is mounted.
class LocalFileSystemHandler : public FileSystemHandler
{
public:
    // The one translation of system error numbers: EPERM and EACCES, ENOENT, EXDEV; anything else
    // is kFileErrorFailed.
    static FileSystemError TranslateErrno(int errorNumber);
};
