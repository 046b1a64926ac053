#pragma once

#include "Platform/Pravix/List.h"
#include "managed/engine/Object.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector3.h"
#include "managed/game/screens/PointerInputMode.h"

namespace Game
{
// The game's one pointer. Its static side is shared by every screen: the focus list, on which screens
// that want the back key and the pointer announce themselves (newest first, the first holds the focus),
// and the flags the focused screen writes every frame. Main thread only.
class PointerPicker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PointerPicker, TessalyEngine::PravixBehaviour)
public:
    using FocusEntries = pravix::List<pravix::Ref<TessalyEngine::Object>>;

    PointerPicker() = default;

    // A screen already on the list keeps its place; a new one takes the focus.
    static void PushFocus(TessalyEngine::Object* screen);
    // None while no screen wants the focus.
    static TessalyEngine::Object* GetFocus();
    static void RemoveFocus(TessalyEngine::Object* screen);
    // The update's first step: screens destroyed without removing themselves leave the list, and with no
    // screen left the focus flags are cleared.
    static void DropDestroyedFocusEntries();

    static inline TessalyEngine::Vector3 PointerWorldPosition;
    static inline bool FocusClaimed = false;
    static inline bool MenuSelectionActive = false;
    static inline TessalyEngine::Vector3 MenuSelectionPosition;
    static inline pravix::Ref<FocusEntries> FocusList;
    static inline PointerInputMode InputMode = PointerInputMode::Mouse;
    static inline bool PointerOverTarget = false;

private:
    static FocusEntries* EnsureFocusList();
};
} // namespace Game
