#include "Classes/UI/BundleInfo.h"

bool BundleInfoValue(const char* key, std::string* value)
{
    return GetBundleInfoLookup() && GetBundleInfoLookup()(key, value);
}

bool BundleInfoBoolValue(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i == text.size())
        return false;
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}
