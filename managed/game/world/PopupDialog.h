#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The game's modal question: a title, a text and its options, answered by the chosen option's index
// sent to the asking object's behaviours under the answer method's name. It holds the question; the
// screens draw it.
class PopupDialog : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PopupDialog, TessalyEngine::PravixBehaviour)
public:
    PopupDialog() = default;

    // Opens the question on a game object of its own.
    static PopupDialog* Show(TessalyEngine::GameObject* parent, pravix::String* title, pravix::String* text,
                             pravix::Array<pravix::Ref<pravix::String>>* options, pravix::String* answerMethod);
    // Sends the index unless the answer method is empty, then closes the dialog.
    void Choose(int32_t index);

    pravix::Ref<TessalyEngine::GameObject> parent;
    pravix::Ref<pravix::String> title;
    pravix::Ref<pravix::String> text;
    pravix::Ref<pravix::Array<pravix::Ref<pravix::String>>> options;
    pravix::Ref<pravix::String> answerMethod;
};
} // namespace Game
