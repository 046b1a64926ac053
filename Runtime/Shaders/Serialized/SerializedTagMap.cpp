#include "Runtime/Shaders/Serialized/SerializedTagMap.h"

#include "Runtime/Shaders/ShaderTagRegistry.h"

void SerializedTagMap::AddStoredPairs(const std::vector<StringPair>& pairs)
{
    std::map<EngineString, EngineString> byName;
    for (const StringPair& pair : pairs)
        byName.emplace(pair.first, pair.second);
    for (const auto& [name, value] : byName)
    {
        const int32_t valueID = ShaderTagRegistry::GetOrRegister(value.c_str());
        const int32_t nameID = ShaderTagRegistry::GetOrRegister(name.c_str());
        tags[nameID] = valueID;
    }
}

std::vector<SerializedTagMap::StringPair> SerializedTagMap::ToStoredPairs() const
{
    std::map<EngineString, EngineString> byName;
    for (const auto& [name, value] : tags)
        byName.emplace(ShaderTagRegistry::GetName(name), ShaderTagRegistry::GetName(value));
    std::vector<StringPair> pairs;
    pairs.reserve(byName.size());
    for (const auto& [name, value] : byName)
        pairs.push_back(StringPair{name, value});
    return pairs;
}
