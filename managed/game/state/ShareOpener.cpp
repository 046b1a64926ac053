#include "managed/game/state/ShareOpener.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/BuildInfo.h"
#include "managed/game/state/ScreenshotUploader.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(ShareOpener, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Object;

void ShareOpener::Start()
{
    if (UILabel* label = GetGameObject()->GetComponent<UILabel>())
        label->SetText(pravix::String::Empty());
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(VersionLogPrefix(), BuildInfo::versionText()));
    if (TessalyEngine::Application::GetIsMobilePlatform() || TessalyEngine::Application::GetIsConsolePlatform())
        GetGameObject()->SetActive(false);
}

void ShareOpener::Open()
{
    if (Object::IsAlive(ScreenshotUploader::openInstance))
        return;
    StartCoroutine(MakeCaptureRoutine().Get());
    auto* prefab = pravix::As<TessalyEngine::GameObject>(TessalyEngine::Resources::Load(SharePanelPath()));
    auto* panel =
        Object::IsAlive(prefab) ? pravix::As<TessalyEngine::GameObject>(Object::Instantiate(prefab)) : nullptr;
    TessalyEngine::Camera* camera = TessalyEngine::Camera::GetMain();
    TessalyEngine::Transform* parent =
        camera != nullptr ? camera->GetTransform()->FindChildByPath(SceneLoader::OverlayParentName()) : nullptr;
    if (panel == nullptr || parent == nullptr)
    {
        TessalyEngine::Debug::WriteError(MissingPanelText());
        if (panel != nullptr)
            Object::Destroy(panel);
        return;
    }
    panel->GetTransform()->SetParent(parent);
    panel->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0, 0, 0));
    panel->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
}

pravix::Routine ShareOpener::MakeCaptureRoutine()
{
    co_yield pravix::NewObject<TessalyEngine::WaitForEndOfFrame>();
    const int32_t width = TessalyEngine::Screen::GetWidth();
    const int32_t height = TessalyEngine::Screen::GetHeight();
    // A screen without pixels (a headless player's) has nothing to capture.
    if (width <= 0 || height <= 0)
        co_return;
    auto* screen = pravix::NewObject<TessalyEngine::Texture2D>(width, height);
    screen->ReadPixels(TessalyEngine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    screen->Apply();
    ScreenshotUploader::capturedScreen = screen;
}
} // namespace Game
