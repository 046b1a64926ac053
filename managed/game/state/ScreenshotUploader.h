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

    static pravix::String* FilterSceneName() { return pravix::Literal<"Menu">(); }
    static pravix::String* FirstField() { return pravix::Literal<"subject">(); }
    static pravix::String* SecondField() { return pravix::Literal<"message">(); }
    static pravix::String* ScreenField() { return pravix::Literal<"screenshot">(); }
    static pravix::String* ScreenFileName() { return pravix::Literal<"screenshot.png">(); }
    static pravix::String* ScreenType() { return pravix::Literal<"image/png">(); }
    static pravix::String* LogField() { return pravix::Literal<"log">(); }
    static pravix::String* PlatformField() { return pravix::Literal<"platform">(); }
    static pravix::String* VersionField() { return pravix::Literal<"version">(); }
    static pravix::String* SavedScreenName() { return pravix::Literal<"/shared-screen.png">(); }
    static pravix::String* ProgressPrefix() { return pravix::Literal<"Sending... ">(); }
    static pravix::String* ErrorPrefix() { return pravix::Literal<"Sending failed: ">(); }
    static pravix::String* SavedScreenErrorText()
    {
        return pravix::Literal<"ScreenshotUploader: could not keep the screen: ">();
    }
    static pravix::String* DoneTitle() { return pravix::Literal<"Thank you">(); }
    static pravix::String* DonePrefix() { return pravix::Literal<"The server said: ">(); }
    static pravix::String* DoneOption() { return pravix::Literal<"OK">(); }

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
