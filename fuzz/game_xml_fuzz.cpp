// Reads mutated text as one of the game's XML text tables, walks every node of the tree it gives, fills a
// language's text table from it, and walks the input's first line as a path. A name that clashes with a
// key is refused with the reader's error; path steps that name no list or a bad index raise the errors
// the walk promises. Nothing else may throw, and no walk may touch memory it does not own.
#include <string_view>
#include <vector>

#include "Platform/Pravix/StringView.h"
#include "fuzz/FuzzGameWorld.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/TextEscapes.h"
#include "managed/game/services/XmlReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzgame::StartWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pravix::String* text = fuzzgame::Text(data, size);
    Game::XmlNode* root = nullptr;
    try
    {
        root = pravix::NewObject<Game::XmlReader>()->Parse(text);
    }
    catch (pravix::FormatException*)
    {
        return 0;
    }
    std::vector<Game::XmlNode*> pending{root};
    while (!pending.empty())
    {
        Game::XmlNode* node = pending.back();
        pending.pop_back();
        Game::TextEscapes::DecodeEntities(node->GetValue(Game::XmlNode::TextKey()));
        node->m_Entries->ForEach(
            [&](const pravix::Ref<pravix::Object>&, const pravix::Ref<pravix::Object>& value)
            {
                if (auto* list = pravix::As<Game::XmlNodeList>(value.Get()))
                    for (int32_t i = 0; i < list->GetCount(); i++)
                        pending.push_back(pravix::Cast<Game::XmlNode>(list->GetItem(i)));
            });
    }
    // The table rule names what it refuses instead of raising.
    Game::LanguageManager::FillTable(root, pravix::NewObject<Game::LanguageManager::TextTable>());
    const std::u16string_view units = text->View();
    pravix::String* path = pravix::String::FromUTF16(units.substr(0, units.find(u'\n')));
    try
    {
        root->GetObject(path);
    }
    catch (pravix::FormatException*)
    {
    }
    catch (pravix::OverflowException*)
    {
    }
    catch (pravix::ArgumentOutOfRangeException*)
    {
    }
    catch (pravix::InvalidCastException*)
    {
    }
    return 0;
}
