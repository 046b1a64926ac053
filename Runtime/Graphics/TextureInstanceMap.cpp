#include "Runtime/Graphics/TextureInstanceMap.h"

#include <map>

namespace
{
std::map<TextureID, Texture*>* s_Map = nullptr;
} // namespace

void TextureInstanceMap::Create()
{
    if (s_Map == nullptr)
        s_Map = new std::map<TextureID, Texture*>();
}

void TextureInstanceMap::Destroy()
{
    delete s_Map;
    s_Map = nullptr;
}

void TextureInstanceMap::Register(TextureID id, Texture* texture)
{
    if (s_Map != nullptr)
        s_Map->emplace(id, texture);
}

bool TextureInstanceMap::Unregister(TextureID id)
{
    return s_Map != nullptr && s_Map->erase(id) != 0;
}

Texture* TextureInstanceMap::Find(TextureID id)
{
    if (s_Map == nullptr)
        return nullptr;
    const auto found = s_Map->find(id);
    return found == s_Map->end() ? nullptr : found->second;
}
