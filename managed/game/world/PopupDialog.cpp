#include "managed/game/world/PopupDialog.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(PopupDialog, TessalyEngine::PravixBehaviour)
{
    c.Field("parent", &Game::PopupDialog::parent);
    c.Field("title", &Game::PopupDialog::title);
    c.Field("text", &Game::PopupDialog::text);
    c.Field("options", &Game::PopupDialog::options);
    c.Field("answerMethod", &Game::PopupDialog::answerMethod);
}

namespace Game
{
PopupDialog* PopupDialog::Show(TessalyEngine::GameObject* parent, pravix::String* title, pravix::String* text,
                               pravix::Array<pravix::Ref<pravix::String>>* options, pravix::String* answerMethod)
{
    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Literal<"PopupDialog">());
    PopupDialog* dialog = holder->AddComponent<PopupDialog>();
    dialog->parent = parent;
    dialog->title = title;
    dialog->text = text;
    dialog->options = options;
    dialog->answerMethod = answerMethod;
    return dialog;
}

void PopupDialog::Choose(int32_t index)
{
    if (!pravix::String::IsNullOrEmpty(answerMethod) && TessalyEngine::Object::IsAlive(parent))
        parent->SendMessage(answerMethod, pravix::BoxValue(index), TessalyEngine::kDontRequireReceiver);
    TessalyEngine::Object::Destroy(GetGameObject());
}
} // namespace Game
