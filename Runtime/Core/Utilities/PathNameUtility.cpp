#include "Runtime/Core/Utilities/PathNameUtility.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pathnameutilitydetail
{
EngineString WithForwardSlashes(const EngineString& path)
{
    EngineString result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

// Length of the text once the trailing '/' characters are cut off the first `end` characters.
size_t TrimTrailingSeparators(const EngineString& path, size_t end)
{
    while (end > 0 && path[end - 1] == '/')
        --end;
    return end;
}

// The position of the dot that starts the extension, or npos when the last component has none.
size_t ExtensionDot(const EngineString& path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == EngineString::npos || (slash != EngineString::npos && slash > dot))
        return EngineString::npos;
    return dot;
}
} // namespace pathnameutilitydetail

EngineString JoinPathComponents(const EngineString& base, const EngineString& name)
{
    if (base.empty())
        return name;
    if (name.empty())
        return base;
    const bool baseHasSeparator = base.back() == '/';
    const bool nameHasSeparator = name.front() == '/';
    EngineString result;
    result.reserve(base.size() + name.size() + 1);
    result.append(base);
    if (baseHasSeparator && nameHasSeparator)
        result.append(name.data() + 1, name.size() - 1);
    else
    {
        if (!baseHasSeparator && !nameHasSeparator)
            result.push_back('/');
        result.append(name);
    }
    return result;
}

EngineString AppendPathExtension(const EngineString& path, const EngineString& extension)
{
    if (extension.empty())
        return path;
    EngineString result;
    result.reserve(path.size() + 1 + extension.size());
    result.append(path).append(".").append(extension);
    return result;
}

EngineString GetPathExtension(const EngineString& path)
{
    const size_t dot = pathnameutilitydetail::ExtensionDot(path);
    return dot == EngineString::npos ? EngineString() : path.substr(dot + 1);
}

EngineString StripPathExtension(const EngineString& path)
{
    const size_t dot = pathnameutilitydetail::ExtensionDot(path);
    return dot == EngineString::npos ? path : path.substr(0, dot);
}

EngineString GetPathLastComponent(const EngineString& path)
{
    const size_t slash = path.rfind('/');
    return slash == EngineString::npos ? path : path.substr(slash + 1);
}

EngineString GetPathAfterFirstSeparator(const EngineString& path)
{
    const size_t slash = path.find('/');
    return slash == EngineString::npos ? EngineString() : path.substr(slash + 1);
}

EngineString StripLeadingSeparator(const EngineString& path)
{
    if (path.size() > 1 && path[0] == '/' && path[1] != '/')
        return path.substr(1);
    return path;
}

EngineString GetParentPath(const EngineString& path)
{
    const size_t end = pathnameutilitydetail::TrimTrailingSeparators(path, path.size());
    if (end == 0)
        return EngineString();
    const size_t slash = path.rfind('/', end - 1);
    if (slash == EngineString::npos)
        return EngineString();
    const size_t parentEnd = pathnameutilitydetail::TrimTrailingSeparators(path, slash);
    return parentEnd == 0 ? EngineString("/") : path.substr(0, parentEnd);
}

std::vector<EngineString> SplitString(const char* text, size_t length, char separator)
{
    std::vector<EngineString> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i)
    {
        if (i == length || text[i] == separator)
        {
            if (i > start)
                pieces.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    return pieces;
}

char* ConvertBackslashes(char* text)
{
    for (; *text != '\0'; ++text)
    {
        if (*text == '\\')
            *text = '/';
    }
    return text;
}

const char* SkipPathPrefix(const char* text, const char* prefix, size_t prefixLength, bool anchored)
{
    if (anchored)
    {
        if (std::strncmp(text, prefix, prefixLength) != 0)
            return text;
        text += prefixLength;
    }
    else
    {
        const size_t found = std::string_view(text).find(std::string_view(prefix, prefixLength));
        if (found != std::string_view::npos)
            text += found + prefixLength;
    }
    while (*text == '/')
        ++text;
    return text;
}

EngineString RebasePath(const EngineString& path, const EngineString& oldBase, const EngineString& newBase)
{
    const EngineString normalisedPath = pathnameutilitydetail::WithForwardSlashes(path);
    // Counting from the old base's length alone: a shorter path leaves an empty remainder.
    const size_t cut = std::min(oldBase.size(), normalisedPath.size());
    return JoinPathComponents(pathnameutilitydetail::WithForwardSlashes(newBase), normalisedPath.substr(cut));
}
