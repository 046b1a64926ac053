#include "Runtime/Core/Utilities/StringUtilities.h"

#include <cstring>

std::string ConcatCStrings(const char* a, const char* b)
{
    const size_t lengthA = std::strlen(a);
    const size_t lengthB = std::strlen(b);
    std::string result;
    result.reserve(lengthA + lengthB);
    result.append(a, lengthA).append(b, lengthB);
    return result;
}

std::string ConcatStringCString(const std::string& a, const char* b)
{
    const size_t lengthB = std::strlen(b);
    std::string result;
    result.reserve(a.size() + lengthB);
    result.append(a).append(b, lengthB);
    return result;
}

std::string TrimCharacters(const std::string& s, const std::string& set)
{
    if (set.empty())
        return s;
    const size_t first = s.find_first_not_of(set);
    if (first == std::string::npos)
        return std::string();
    const size_t last = s.find_last_not_of(set);
    return s.substr(first, last - first + 1);
}

void SplitString(const std::string& s, char c, std::vector<std::string>& out, int maxParts)
{
    size_t position = 0;
    int appended = 0;
    while (position < s.size())
    {
        if (maxParts > 0 && appended == maxParts - 1)
        {
            out.push_back(s.substr(position));
            return;
        }
        const size_t separator = s.find(c, position);
        const size_t end = separator == std::string::npos ? s.size() : separator;
        if (end > position)
        {
            out.push_back(s.substr(position, end - position));
            ++appended;
        }
        position = end + 1;
    }
}
