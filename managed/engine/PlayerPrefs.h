#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"

namespace TessalyEngine
{
// TessalyEngine.PlayerPrefsException: a preference could not be stored.
class PlayerPrefsException : public pravix::Exception
{
    PRAVIX_OBJECT(PlayerPrefsException, pravix::Exception)
public:
    PlayerPrefsException() = default;
    explicit PlayerPrefsException(pravix::String* message) : pravix::Exception(message) {}
};

// TessalyEngine.PlayerPrefs: small named values kept between runs of the game. A value's kind is that of
// its last write; a read of another kind gives the default. Writes are seen at once; Save makes them
// last.
class PlayerPrefs
{
public:
    PlayerPrefs() = delete;

    // PlayerPrefsException when the value could not be stored.
    static void SetInt(pravix::String* key, int32_t value);
    static void SetFloat(pravix::String* key, float value);
    static void SetString(pravix::String* key, pravix::String* value);

    static int32_t GetInt(pravix::String* key, int32_t defaultValue);
    static int32_t GetInt(pravix::String* key) { return GetInt(key, 0); }
    static float GetFloat(pravix::String* key, float defaultValue);
    static pravix::String* GetString(pravix::String* key, pravix::String* defaultValue);
    static pravix::String* GetString(pravix::String* key);
    static bool HasKey(pravix::String* key);
    static void DeleteKey(pravix::String* key);
    static void Save();
};
} // namespace TessalyEngine
