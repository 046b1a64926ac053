#pragma once
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Scenes/ResourceManager.h"
#include "Runtime/Serialize/Assets/TextAsset.h"
#include "managed/engine/ScriptableObject.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/TextTableSettings.h"

// Text tables for a managed engine world without a bundle (the content fuzz target and benchmark): each language's
// tables as XML text resources and the settings naming them, in a resource manager of the world's own.
// Install once, then LanguageManager::Initialize reads them as it reads a bundle's.
namespace contenttables
{
// Cells by language, then by table, then key to text.
using Cells = std::map<std::string, std::map<std::string, std::map<std::string, std::string>>>;

inline std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

inline std::string TableXml(const std::map<std::string, std::string>& texts)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<texts>\n";
    for (const auto& [key, text] : texts)
        xml += "  <text key=\"" + Escaped(key) + "\">" + Escaped(text) + "</text>\n";
    return xml + "</texts>\n";
}

template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

// The text resources Install made, by language and table, to be written again between runs.
using Assets = std::map<std::pair<std::string, std::string>, TextAsset*>;

// Writes each asset's table from the cells; a table the cells lack gets one unread text, since a table
// without texts does not load. The language manager reads the new texts from its next Initialize on.
inline void Rewrite(const Assets& assets, const Cells& cells)
{
    for (const auto& [where, asset] : assets)
    {
        std::map<std::string, std::string> texts = {{"unread", "-"}};
        if (auto language = cells.find(where.first); language != cells.end())
            if (auto table = language->second.find(where.second);
                table != language->second.end() && !table->second.empty())
                texts = table->second;
        asset->SetScriptText(EngineString(TableXml(texts).c_str()));
    }
}

inline ResourceManager* Resources()
{
    auto* manager = static_cast<ResourceManager*>(GameManagerByIndex(kResourceManager));
    if (manager == nullptr)
    {
        manager = Produce<ResourceManager>();
        SetGameManagerByIndex(kResourceManager, manager);
    }
    return manager;
}

// A text resource under the path, as Resources::Load finds it.
inline TextAsset* AddText(std::string path, const std::string& text)
{
    TextAsset* asset = Produce<TextAsset>();
    asset->SetScriptText(EngineString(text.c_str()));
    for (char& c : path)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Resources()->AddResource(path.c_str(), PPtr<Object>(asset));
    return asset;
}

// Every language of the cells gets every table named; English is the settings' default language.
inline Assets Install(const Cells& cells, const std::vector<std::string>& tables)
{
    Assets assets;
    for (const auto& [language, byTable] : cells)
        for (const std::string& table : tables)
            assets[{language, table}] = AddText("Languages/" + language + "_" + table, "");
    auto* settings = TessalyEngine::ScriptableObject::CreateInstance<Game::TextTableSettings>();
    auto* names = pravix::Array<pravix::Ref<pravix::String>>::New(static_cast<int64_t>(tables.size()));
    for (size_t i = 0; i < tables.size(); i++)
        names->Data()[i] = pravix::String::FromUTF8(tables[i].data(), tables[i].size());
    settings->tableNames = names;
    settings->useSystemLanguage = false;
    settings->defaultLanguage = pravix::Literal<"en">();
    Resources()->AddResource("languages/texttables", PPtr<Object>(settings->GetInstanceID()));
    Rewrite(assets, cells);
    return assets;
}
} // namespace contenttables
