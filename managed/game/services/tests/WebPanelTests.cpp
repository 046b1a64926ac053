#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/filters/TvFilterCompressionFx.h"
#include "managed/game/services/BuildInfo.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/WebTextPanel.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/state/NewsPanel.h"
#include "managed/game/state/ScreenshotUploader.h"
#include "managed/game/state/ShareOpener.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;

// Downloads finish on their own thread: up to ten seconds of frames.
constexpr int32_t kDownloadFrames = 2000;
constexpr std::chrono::milliseconds kFramePause(5);
using TessalyEngine::GameObject;

class WebPanels : public ServicesTest
{
protected:
    ~WebPanels() override { ScreenshotUploader::openInstance = nullptr; }

    // A file URL of a file holding the text, or of none.
    static std::string FileAddress(const char* name, const char* text)
    {
        const std::string path = testing::TempDir() + name;
        std::remove(path.c_str());
        if (text != nullptr)
            std::ofstream(path) << text;
        return "file://" + path;
    }

    static GameObject* MainCamera()
    {
        GameObject* eye = pravix::NewObject<GameObject>(Str("Eye"));
        eye->AddComponent<TessalyEngine::Camera>();
        eye->SetTag(Str("MainCamera"));
        return eye;
    }

    template <class Panel> Panel* Open(const std::string& address)
    {
        GameObject* object = pravix::NewObject<GameObject>(Str("Panel"));
        object->SetActive(false);
        Panel* panel = object->AddComponent<Panel>();
        panel->label = object->AddComponent<UILabel>();
        panel->address = Str(address.c_str());
        object->SetActive(true);
        return panel;
    }

    std::string Shown(UILabel* label) { return label->GetText()->ToUTF8(); }
};

TEST_F(WebPanels, TheWebTextPanelShowsTheTextItDownloadsOrItsError)
{
    struct Case
    {
        const char* file;
        const char* text;
        bool failed;
    };
    for (const Case& c : {Case{"notes.txt", "New trails open.", false}, Case{"empty.txt", "", false},
                          Case{"missing.txt", nullptr, true}})
    {
        SCOPED_TRACE(c.file);
        WebTextPanel* panel = Open<WebTextPanel>(FileAddress(c.file, c.text));
        EXPECT_EQ(PointerPicker::GetFocus(), panel);
        // The loading text shows until the download is done; a local file may already be read when the routine
        // first looks, as the panel opens, and then shows at once.
        const auto loaded = [&] { return Shown(panel->label) != WebTextPanel::LoadingText()->ToUTF8(); };
        ASSERT_TRUE(loaded() || world.StepUntil(loaded, kDownloadFrames, kFramePause));
        if (c.failed)
            EXPECT_EQ(Shown(panel->label).rfind(WebTextPanel::ErrorPrefix()->ToUTF8(), 0), 0u) << Shown(panel->label);
        else
            EXPECT_EQ(Shown(panel->label), c.text);
        panel->GetGameObject()->SetActive(false);
        EXPECT_NE(PointerPicker::GetFocus(), panel);
    }
}

TEST_F(WebPanels, TheNewsPanelEasesTheScreenFilterWhileOpenAndRestoresItOnClose)
{
    TvFilterCompressionFx* filter = MainCamera()->AddComponent<TvFilterCompressionFx>();
    NewsPanel* panel = Open<NewsPanel>(FileAddress("no-news.txt", nullptr));
    ASSERT_TRUE(world.StepUntil([&] { return !Shown(panel->label).empty(); }, kDownloadFrames, kFramePause));
    EXPECT_EQ(Shown(panel->label).rfind(NewsPanel::ErrorPrefix()->ToUTF8(), 0), 0u) << Shown(panel->label);
    world.Step(5);
    EXPECT_LT(filter->value, 1.0f);
    EXPECT_TRUE(PointerPicker::FocusClaimed);
    panel->GetGameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(filter->value, 1.0f);
    EXPECT_EQ(PointerPicker::GetFocus(), nullptr);
}

TEST_F(WebPanels, TheShareOpenerBlanksItsLabelLogsTheVersionAndHidesOnMobile)
{
    GameObject* button = pravix::NewObject<GameObject>(Str("Share"));
    button->AddComponent<UILabel>()->SetText(Str("Share"));
    button->AddComponent<ShareOpener>();
    world.Step();
    EXPECT_TRUE(log.Contains(ShareOpener::VersionLogPrefix()->ToUTF8() + BuildInfo::versionText()->ToUTF8()));
    EXPECT_EQ(Shown(button->GetComponent<UILabel>()), "");
    EXPECT_FALSE(button->GetActiveSelf()) << "the headless player counts as mobile";
}

TEST_F(WebPanels, TheShareOpenerMakesOnePanelUnderTheOverlayParent)
{
    GameObject* overlay = pravix::NewObject<GameObject>(SceneLoader::OverlayParentName());
    overlay->GetTransform()->SetParent(MainCamera()->GetTransform(), false);
    ShareOpener* opener = pravix::NewObject<GameObject>(Str("Share"))->AddComponent<ShareOpener>();
    opener->Open();
    ASSERT_EQ(overlay->GetTransform()->GetChildCount(), 1);
    TessalyEngine::Transform* panel = overlay->GetTransform()->GetChild(0);
    EXPECT_EQ(panel->GetLocalPosition().x, 0.0f);
    EXPECT_EQ(panel->GetLocalScale().x, 1.0f);

    ScreenshotUploader::openInstance = panel->GetGameObject();
    opener->Open();
    EXPECT_EQ(overlay->GetTransform()->GetChildCount(), 1) << "one share panel at a time";
}
} // namespace
} // namespace Game
