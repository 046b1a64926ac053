#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UIInput;

// Asks for the player's own name while the game data store says one is pending. What is typed is
// filtered every frame; Return or the action button submits, an empty name is refused with a dialog and a
// name is stored before the next panel shows. While it has the focus it keeps world picking off.
class PlayerNameEntryScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PlayerNameEntryScreen, TessalyEngine::PravixBehaviour)
public:
    PlayerNameEntryScreen() = default;

    static constexpr pravix::TextConstant<"nameEntryPending"> PendingKey{};
    static constexpr pravix::TextConstant<"defaultPlayerName"> DefaultNameKey{};
    static constexpr pravix::TextConstant<"Roster"> NextPanel{};
    static constexpr int32_t kLabelWidth = 90;

    // Keeps letters of any script, digits, white space, punctuation and symbols; drops control and format
    // characters, marks, other numbers, surrogates, private use and non-characters.
    static pravix::String* FilterName(pravix::String* text);
    static bool IsKeptInName(char16_t unit);

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    void Begin();
    PRAVIX_MESSAGE(void, Submit);
    PRAVIX_MESSAGE(void, ClearSubmitted) { submitted = false; }
    void ReleaseFocus();

    PRAVIX_FIELD(nameInput, pravix::kFieldPublic, pravix::Ref<UIInput>);
    PRAVIX_FIELD(submitted, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
