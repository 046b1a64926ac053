#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"

// Reads the values of one JSON object of the content sources into native fields. A missing key leaves
// the field as it is; a value of the wrong kind, or a key that no field asked for, is an error that
// names the object and the key, so that a typing mistake in the sources never passes unnoticed.
class ContentFields
{
public:
    ContentFields(const rapidjson::Value& object, const std::string& context);

    void Read(const char* key, bool& value);
    void Read(const char* key, int32_t& value);
    void Read(const char* key, float& value);
    void Read(const char* key, EngineString& value);
    void Read(const char* key, std::vector<EngineString>& values);
    void Read(const char* key, dynamic_array<int32_t>& values);
    // The array under the key, each element an object; null when the key is absent or in error.
    const rapidjson::Value* ReadObjectArray(const char* key);

    // False with the first error when a value was of the wrong kind or a key was never asked for.
    bool Finish(std::string& error);

private:
    const rapidjson::Value* Find(const char* key);
    void Fail(const char* key, const char* expected);

    const rapidjson::Value* m_Object;
    std::string m_Context;
    std::set<std::string> m_Read;
    std::string m_Error;
};
