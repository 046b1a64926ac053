#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/LanguageId.h"

namespace Game
{
// The player's language choice and the text lookups most screens use. Its first wake of a run pre-loads
// the tables of five languages, so switching between them is instant and English answers what a language
// lacks; every wake restores the saved choice. The object does not survive a scene load: the next
// Instance makes a new one, which only restores the choice.
class LanguageSettings : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LanguageSettings, TessalyEngine::PravixBehaviour)
public:
    LanguageSettings() = default;

    static constexpr pravix::TextConstant<"LanguageSettings"> ObjectName{};
    static constexpr pravix::TextConstant<"language"> SavedLanguageKey{};
    // Pre-loaded in this order; the last is the saved choice's default.
    static constexpr const char* kPreloadNames[] = {"fr", "de", "ja", "es", "en"};

    static LanguageSettings* Instance();
    PRAVIX_MESSAGE(void, Awake);
    // The first run's choice, from the device's language.
    PRAVIX_MESSAGE(void, Start);

    // The text, or the fallback when neither the language nor English has the key.
    pravix::String* GetTextOr(pravix::String* key, pravix::String* table, pravix::String* fallback);
    pravix::String* GetTextReplaced(pravix::String* key, pravix::String* table, pravix::String* placeholder,
                                    pravix::String* value);
    // A text "singular|plural" with the placeholder replaced by the count: the plural part for more than
    // one, else the first; a text without a bar whole.
    pravix::String* GetPluralText(pravix::String* key, pravix::String* table, pravix::String* placeholder,
                                  int32_t count);

    // The saved choice by member name or decimal value, English when none is saved; another text raises
    // FormatException.
    static LanguageId GetSavedLanguage();
    // Saves the choice whether or not the language could be set.
    static void SetAndSaveLanguage(LanguageId id);
    // French, German, English, Japanese, Brazilian Portuguese and Spanish devices keep their language; any
    // other device starts in English.
    static void ApplySystemLanguage(int32_t systemLanguage);

    static inline pravix::Ref<LanguageSettings> instance;
    // False until the first wake of the run.
    static inline bool preloaded = false;
};
} // namespace Game
