#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// The game's modal question: a title, a text and up to as many option buttons as its prefab has. The
// chosen option's index goes to the asking object under the message name the asker gave, and the dialog
// closes. While it is first on the pointer picker's focus list it suppresses picking and answers the
// controller's face buttons and the escape key. Main thread only.
class PopupDialog : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PopupDialog, TessalyEngine::PravixBehaviour)
public:
    PopupDialog() = default;

    static constexpr pravix::TextConstant<"Popups/Dialog"> PrefabPath{};
    // Below the main camera's transform; the screens keep their panels there too.
    static constexpr pravix::TextConstant<"Interface"> InterfaceRootPath{};
    static constexpr pravix::TextConstant<"noticeTitle"> NoticeTitleKey{};
    static constexpr pravix::TextConstant<"noticeText"> NoticeTextKey{};
    static constexpr pravix::TextConstant<"OK"> NoticeButtonText{};

    // Opens the question under the interface root; option buttons beyond the texts are hidden. Null, with an
    // error logged, without the dialog prefab or a main camera.
    static PopupDialog* Show(TessalyEngine::GameObject* callbackTarget, pravix::String* title, pravix::String* text,
                             pravix::Array<pravix::Ref<pravix::String>>* options, pravix::String* messageName);
    // A one-button notice that answers nobody.
    static PopupDialog* ShowNotice();
    // Sends the index unless the message name is empty or the target is gone, then closes the dialog. An
    // index of no shown option (a controller's third button on a two-option dialog) is ignored, except on a
    // one-button dialog, which any input answers with its one option.
    void Choose(int32_t index);

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDestroy);

    PRAVIX_FIELD(callbackTarget, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(titleLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(textLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(optionLabels, pravix::kFieldPublic, pravix::Ref<pravix::Array<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(mirrorOptionLabels, pravix::kFieldPublic, pravix::Ref<pravix::Array<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(messageName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // How many options Show filled.
    int32_t shownOptions = 0;

private:
    void TakeFocus();
    void ReleaseFocus();
};
} // namespace Game
