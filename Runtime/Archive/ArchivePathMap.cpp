#include "Runtime/Archive/ArchivePathMap.h"

size_t ArchivePathHash::operator()(const EngineString& path) const
{
    size_t hash = 5381;
    for (const char c : path)
        hash = (hash * 33) ^ static_cast<unsigned char>(c);
    return hash;
}
