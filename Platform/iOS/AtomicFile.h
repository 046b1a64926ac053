#pragma once
#include <optional>
#include <string>

namespace ios
{
// Writes the whole file through a temporary file, fsync and rename, creating missing folders; a write
// cut short leaves the previous file as it was. False when the file could not be written.
bool WriteFileAtomically(const std::string& path, const std::string& data);
// The file's bytes; null when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
} // namespace ios
