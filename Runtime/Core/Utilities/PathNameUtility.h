#pragma once
#include <cstddef>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"

// Pure functions on '/'-separated path texts; none of them touches the file system. Only the
// normalising functions (ConvertBackslashes, RebasePath) turn '\' into '/'.

EngineString JoinPathComponents(const EngineString& base, const EngineString& name);
EngineString AppendPathExtension(const EngineString& path, const EngineString& extension);
// The text after the last '.' of the last component, without the dot; empty when there is none.
EngineString GetPathExtension(const EngineString& path);
EngineString StripPathExtension(const EngineString& path);
EngineString GetPathLastComponent(const EngineString& path);
EngineString GetPathAfterFirstSeparator(const EngineString& path);
// Drops a single leading '/', but keeps "/" itself and a leading "//".
EngineString StripLeadingSeparator(const EngineString& path);
// 'a/b/c' -> 'a/b', 'a/b/' -> 'a', '/a' -> '/', 'a' -> '', '/' -> ''.
EngineString GetParentPath(const EngineString& path);
// The pieces between separators; empty pieces are skipped.
std::vector<EngineString> SplitString(const char* text, size_t length, char separator);
// Replaces every '\' by '/' in place; returns the address of the terminating zero.
char* ConvertBackslashes(char* text);
// Skips the prefix (anchored: only when the text starts with it; otherwise up to the end of its
// first occurrence, if any), then every '/' that follows. Returns a pointer into the text.
const char* SkipPathPrefix(const char* text, const char* prefix, size_t prefixLength, bool anchored);
// Replaces the leading oldBase of path, which the caller guarantees is there, by newBase.
EngineString RebasePath(const EngineString& path, const EngineString& oldBase, const EngineString& newBase);
