#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"

namespace pravix
{
// System.IO.File: whole-file reads and writes by path. Failures raise IOException with the path in the
// message; a null path raises ArgumentNullException.
class File
{
public:
    File() = delete;

    // False for null, empty or invalid paths and for folders.
    static bool Exists(String* path);
    static Array<uint8_t>* ReadAllBytes(String* path);
    // The file's bytes when it holds at most maxBytes, null when it holds more. The size is checked before
    // a byte is read and no more than maxBytes + 1 are ever read, so that a file of any size (or one that
    // grows meanwhile) costs no more memory than the bound. Failures as ReadAllBytes.
    static Array<uint8_t>* ReadAllBytesUpTo(String* path, int64_t maxBytes);
    // UTF-8; a byte-order mark selects UTF-8, UTF-16 little- or big-endian and is not part of the text.
    static String* ReadAllText(String* path);
    // Creates or replaces the file with the text as UTF-8 without a byte-order mark. The bytes are on the
    // device when the call returns.
    static void WriteAllText(String* path, String* text);
    static void WriteAllBytes(String* path, Array<uint8_t>* bytes);
    // Renames in one step; an existing destination is an error unless overwrite is set.
    static void Move(String* sourcePath, String* destinationPath, bool overwrite = false);
    // A missing file is no error.
    static void Delete(String* path);
};

// System.IO.Directory.
class Directory
{
public:
    Directory() = delete;

    static bool Exists(String* path);
    // Creates the folder and the missing folders above it; an existing folder is no error.
    static void CreateDirectory(String* path);
    // The full paths of the files directly in the folder, in the order the folder lists them.
    static Array<Ref<String>>* GetFiles(String* path);
};

// System.Text.Encoding's UTF-8: ill-formed sequences decode as U+FFFD.
class UTF8Encoding
{
public:
    UTF8Encoding() = delete;

    static String* GetString(const uint8_t* bytes, int32_t count);
    // The text after a UTF-8, UTF-16LE or UTF-16BE byte-order mark, in that encoding; UTF-8 without one.
    static String* DecodeWithByteOrderMark(const uint8_t* bytes, int32_t count);
};
} // namespace pravix
