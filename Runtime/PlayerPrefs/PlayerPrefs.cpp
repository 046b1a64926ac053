#include "Runtime/PlayerPrefs/PlayerPrefs.h"

#include <cstring>
#include <optional>
#include <string>

#include "Platform/iOS/UserDefaults.h"

namespace playerprefsdetail
{
// The system's text form of the key; none when the key is not UTF-8 (the system has no such string).
std::optional<std::string> DefaultsKey(const EngineString& key)
{
    const char* text = key.c_str();
    const size_t length = std::strlen(text);
    if (!IsValidUTF8(text, length))
        return std::nullopt;
    std::string converted(text, length);
    for (char& c : converted)
    {
        if (c == '@')
            c = '_';
    }
    return converted;
}

std::optional<ios::DefaultsValue> Entry(const EngineString& key)
{
    const std::optional<std::string> defaultsKey = DefaultsKey(key);
    if (!defaultsKey)
        return std::nullopt;
    return ios::UserDefaults::Standard().ValueForKey(*defaultsKey);
}

bool IsIntegerTypeCode(char code)
{
    return code != '\0' && std::strchr("cCiIsSlLqQ", code) != nullptr;
}
} // namespace playerprefsdetail

bool IsValidUTF8(const char* text, size_t length)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length)
    {
        const unsigned char lead = p[i];
        size_t continuation;
        uint32_t codePoint;
        if (lead < 0x80)
        {
            i++;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            continuation = 1;
            codePoint = lead & 0x1F;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            continuation = 2;
            codePoint = lead & 0x0F;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            continuation = 3;
            codePoint = lead & 0x07;
        }
        else
            return false;
        if (length - i <= continuation)
            return false;
        for (size_t k = 1; k <= continuation; k++)
        {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        const uint32_t smallest = continuation == 1 ? 0x80 : continuation == 2 ? 0x800 : 0x10000;
        if (codePoint < smallest || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
            return false;
        i += continuation + 1;
    }
    return true;
}

EngineString PlayerPrefsKeyToDefaultsKey(const EngineString& key)
{
    const std::optional<std::string> defaultsKey = playerprefsdetail::DefaultsKey(key);
    return defaultsKey ? EngineString(defaultsKey->c_str()) : EngineString();
}

bool PlayerPrefsSetInt(const EngineString& key, int value)
{
    const std::optional<std::string> defaultsKey = playerprefsdetail::DefaultsKey(key);
    if (!defaultsKey)
        return false;
    ios::UserDefaults::Standard().SetInteger(*defaultsKey, value);
    return true;
}

bool PlayerPrefsSetFloat(const EngineString& key, float value)
{
    const std::optional<std::string> defaultsKey = playerprefsdetail::DefaultsKey(key);
    if (!defaultsKey)
        return false;
    ios::UserDefaults::Standard().SetFloat(*defaultsKey, value);
    return true;
}

bool PlayerPrefsSetString(const EngineString& key, const EngineString& value)
{
    const std::optional<std::string> defaultsKey = playerprefsdetail::DefaultsKey(key);
    const size_t length = std::strlen(value.c_str());
    if (!defaultsKey || !IsValidUTF8(value.c_str(), length))
        return false;
    ios::UserDefaults::Standard().SetString(*defaultsKey, std::string(value.c_str(), length));
    return true;
}

int PlayerPrefsGetInt(const EngineString& key, int defaultValue)
{
    const std::optional<ios::DefaultsValue> entry = playerprefsdetail::Entry(key);
    if (!entry || !entry->IsNumber() || !playerprefsdetail::IsIntegerTypeCode(entry->typeCode))
        return defaultValue;
    return entry->IntValue();
}

float PlayerPrefsGetFloat(const EngineString& key, float defaultValue)
{
    const std::optional<ios::DefaultsValue> entry = playerprefsdetail::Entry(key);
    if (!entry || !entry->IsNumber() || (entry->typeCode != 'f' && entry->typeCode != 'd'))
        return defaultValue;
    return entry->FloatValue();
}

EngineString PlayerPrefsGetString(const EngineString& key, const EngineString& defaultValue)
{
    const std::optional<ios::DefaultsValue> entry = playerprefsdetail::Entry(key);
    if (!entry || !entry->IsString())
        return defaultValue;
    return EngineString(entry->text.c_str());
}

bool PlayerPrefsHasKey(const EngineString& key)
{
    return playerprefsdetail::Entry(key).has_value();
}

void PlayerPrefsDeleteKey(const EngineString& key)
{
    if (const std::optional<std::string> defaultsKey = playerprefsdetail::DefaultsKey(key))
        ios::UserDefaults::Standard().Remove(*defaultsKey);
}

bool PlayerPrefsSave()
{
    return ios::UserDefaults::Standard().Synchronize();
}
