#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/WWWForm.h"

namespace Game
{
class TvFilterBase;
class UIInput;
class UILabel;

// The screen-share panel: sends the player's two texts, the screen captured when it opened, the gathered log,
// the platform and the version to the upload address as a form, showing the progress and the answer. While
// it is open in the menu scene the main camera's screen filter eases off.
class ScreenshotUploader : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ScreenshotUploader, TessalyEngine::PravixBehaviour)
public:
    ScreenshotUploader() = default;

    static constexpr pravix::TextConstant<"Menu"> FilterSceneName{};
    static constexpr pravix::TextConstant<"subject"> FirstField{};
    static constexpr pravix::TextConstant<"message"> SecondField{};
    static constexpr pravix::TextConstant<"screenshot"> ScreenField{};
    static constexpr pravix::TextConstant<"screenshot.png"> ScreenFileName{};
    static constexpr pravix::TextConstant<"image/png"> ScreenType{};
    static constexpr pravix::TextConstant<"log"> LogField{};
    static constexpr pravix::TextConstant<"platform"> PlatformField{};
    static constexpr pravix::TextConstant<"version"> VersionField{};
    static constexpr pravix::TextConstant<"/shared-screen.png"> SavedScreenName{};
    static constexpr pravix::TextConstant<"Sending... "> ProgressPrefix{};
    static constexpr pravix::TextConstant<"Sending failed: "> ErrorPrefix{};
    static constexpr pravix::TextConstant<"ScreenshotUploader: could not keep the screen: "> SavedScreenErrorText{};
    static constexpr pravix::TextConstant<"Thank you"> DoneTitle{};
    static constexpr pravix::TextConstant<"The server said: "> DonePrefix{};
    static constexpr pravix::TextConstant<"OK"> DoneOption{};

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, Update);
    // The buttons.
    void Send();
    void Close();

    // The form in its order; the screen's field only when a screen was captured.
    TessalyEngine::WWWForm* BuildForm();

    static inline pravix::Ref<TessalyEngine::GameObject> openInstance;
    static inline pravix::Ref<TessalyEngine::Texture2D> capturedScreen;

    PRAVIX_FIELD(statusLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(firstInput, pravix::kFieldPublic, pravix::Ref<UIInput>);
    PRAVIX_FIELD(secondInput, pravix::kFieldPublic, pravix::Ref<UIInput>);
    PRAVIX_FIELD(sendButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(screenEffect, pravix::kFieldPublic, pravix::Ref<TvFilterBase>);
    PRAVIX_FIELD(uploadAddress, pravix::kFieldPublic,
                 pravix::Ref<pravix::String>) = pravix::Literal<"https://www.tessaly.net/share">();

private:
    pravix::Routine MakeSendRoutine();
    // Keeps a copy of the captured screen in the persistent data folder; a failure is logged and the send
    // goes on.
    static void KeepScreen(pravix::Array<uint8_t>* png);
};
} // namespace Game
