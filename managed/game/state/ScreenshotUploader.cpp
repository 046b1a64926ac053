#include "managed/game/state/ScreenshotUploader.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/File.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/WWW.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/filters/TvFilterBase.h"
#include "managed/game/services/BuildInfo.h"
#include "managed/game/services/PanelFocus.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/state/LogCollector.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(ScreenshotUploader, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Object;

void ScreenshotUploader::OnEnable()
{
    openInstance = GetGameObject();
    PointerPicker::PushFocus(this);
}

void ScreenshotUploader::Update()
{
    String* scene = TessalyEngine::SceneManagement::SceneManager::GetActiveScene().GetName();
    if (scene != nullptr && *scene == *FilterSceneName())
        PanelFocus::EaseScreenFilter(screenEffect);
}

void ScreenshotUploader::Send()
{
    StartCoroutine(MakeSendRoutine().Get());
}

void ScreenshotUploader::Close()
{
    PointerPicker::RemoveFocus(this);
    PanelFocus::RestoreScreenFilter(screenEffect);
    openInstance = nullptr;
    Object::Destroy(GetGameObject());
}

TessalyEngine::WWWForm* ScreenshotUploader::BuildForm()
{
    auto* form = pravix::NewObject<TessalyEngine::WWWForm>();
    form->AddField(FirstField(), firstInput->GetValue());
    form->AddField(SecondField(), secondInput->GetValue());
    if (Object::IsAlive(capturedScreen))
        form->AddBinaryData(ScreenField(), capturedScreen->EncodeToPNG(), ScreenFileName(), ScreenType());
    String* log = LogCollector::log.Get();
    form->AddField(LogField(), log != nullptr ? log : String::Empty());
    // The platform has no enumeration of names here: its code stands for it.
    form->AddField(PlatformField(), pravix::Int32::ToString(TessalyEngine::Application::GetPlatform()));
    form->AddField(VersionField(), BuildInfo::versionText());
    return form;
}

void ScreenshotUploader::KeepScreen(pravix::Array<uint8_t>* png)
{
    // The data folder is read-only once installed; the persistent one is the player's.
    String* path = String::Concat(TessalyEngine::Application::GetPersistentDataPath(), SavedScreenName());
    try
    {
        pravix::File::WriteAllBytes(path, png);
    }
    catch (pravix::IOException* error)
    {
        TessalyEngine::Debug::WriteError(String::Concat(SavedScreenErrorText(), error->GetMessage()));
    }
}

pravix::Routine ScreenshotUploader::MakeSendRoutine()
{
    sendButton->SetActive(false);
    pravix::Ref<TessalyEngine::WWWForm> form = BuildForm();
    if (Object::IsAlive(capturedScreen))
        KeepScreen(capturedScreen->EncodeToPNG());
    pravix::Ref<TessalyEngine::WWW> upload = pravix::NewObject<TessalyEngine::WWW>(uploadAddress, form);
    while (!upload->GetIsDone())
    {
        const int32_t percent = TessalyEngine::Mathf::RoundToInteger(upload->GetUploadProgress() * 100.0f);
        statusLabel->SetText(
            String::Concat(ProgressPrefix(), String::Concat(pravix::Int32::ToString(percent), pravix::Str("%"))));
        co_yield nullptr;
    }
    String* error = upload->GetError();
    if (!String::IsNullOrEmpty(error))
    {
        statusLabel->SetText(String::Concat(ErrorPrefix(), error));
        co_return;
    }
    auto* options = TextArray({DoneOption()});
    PopupDialog::Show(nullptr, DoneTitle(), String::Concat(DonePrefix(), upload->GetText()), options, String::Empty());
    openInstance = nullptr;
    Object::Destroy(GetGameObject());
}
} // namespace Game
