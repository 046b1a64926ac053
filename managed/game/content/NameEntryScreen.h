#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteWidget;
class UIInput;

// Edits the profile's seven editable names, one input each: a field that differs from its stored name has
// its marker coloured, and the apply button shows while any field differs. Main thread only.
class NameEntryScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(NameEntryScreen, TessalyEngine::PravixBehaviour)
public:
    NameEntryScreen();

    static constexpr int32_t kNameCount = 7;
    // Name n, from 1, as stored, and its localised default.
    static pravix::String* StoredName(int32_t n);
    static void StoreName(int32_t n, pravix::String* name);
    static pravix::String* DefaultName(int32_t n);

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // The stored names into the inputs.
    void Refresh();
    // The default names into the inputs, nothing stored.
    PRAVIX_MESSAGE(void, ResetToDefaults);
    // Every input's value stored as its name, 1 to 7.
    PRAVIX_MESSAGE(void, Apply);

    // Input and marker n - 1 are of name n.
    PRAVIX_FIELD(inputs, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UIInput>>>);
    PRAVIX_FIELD(markers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteWidget>>>);
    PRAVIX_FIELD(applyObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(changedColour, pravix::kFieldPublic, TessalyEngine::Color){1, 1, 1, 1};
};
} // namespace Game
