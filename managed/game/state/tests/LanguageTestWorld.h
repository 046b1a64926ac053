#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Resources.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"

namespace Game
{
// For its lifetime, the fixture's text table settings list only the named tables, as a game whose settings
// lack the others would. The settings asset and the language classes outlive the test, so the list is put
// back after it and the languages start again from it.
class ListedTextTables
{
public:
    explicit ListedTextTables(std::initializer_list<const char*> names)
        : m_Settings(pravix::Cast<TextTableSettings>(TessalyEngine::Resources::Load(
              pravix::Str("Languages/TextTables"), TessalyEngine::Object::RuntimeTypeOf<TextTableSettings>()))),
          m_Listed(m_Settings->tableNames)
    {
        auto* listed = pravix::Array<pravix::Ref<pravix::String>>::New(static_cast<int32_t>(names.size()));
        int32_t i = 0;
        for (const char* name : names)
            listed->Data()[i++] = pravix::Str(name);
        m_Settings->tableNames = listed;
    }
    ~ListedTextTables()
    {
        m_Settings->tableNames = m_Listed;
        LanguageSettings::preloaded = false;
        LanguageManager::Initialize();
    }
    ListedTextTables(const ListedTextTables&) = delete;
    ListedTextTables& operator=(const ListedTextTables&) = delete;

private:
    pravix::Ref<TextTableSettings> m_Settings;
    pravix::Ref<pravix::Array<pravix::Ref<pravix::String>>> m_Listed;
};

// The fixture's text tables, General, Items and the others the game reads, in the game test world: complete
// for the languages the game reads (en, fr, de, ja, es, eu) and for pt and ptbr; nl lacks Items, sv has only
// Items, it's Items has no table element and ko's General an entry without a key. Each test starts the
// language classes as a new run does.
class LanguageTest : public ::testing::Test
{
protected:
    void StartLanguages(int32_t systemLanguage)
    {
        LanguageSettings::preloaded = false;
        LanguageManager::Initialize(systemLanguage);
    }

    static constexpr int32_t kEnglishDevice = 10;

    GameTestWorld world;
    LogCapture log;
};
} // namespace Game
