#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

TEST(GameScriptMessageTable, TheEngineSendsTheseMessagesToTheGamesScripts)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/screens/"),
              (std::vector<std::string>{"NavCursor.Update", "NavNode.Awake", "NavNode.Update", "NavSelector.Awake",
                                        "NavSelector.Update", "NewGameSetup.Awake", "PointerPicker.OnDrawGizmos",
                                        "PointerPicker.Start", "PointerPicker.Update", "Route.Awake", "StatusBar.Start",
                                        "StatusBar.Update", "TitleMenu.Awake", "TitleMenu.OnDisable", "TitleMenu.Start",
                                        "TitleMenu.Update"}));
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/battle/"),
              (std::vector<std::string>{"BreakableTarget.Start", "EffectSpawner.Awake", "GameModeSettings.Start"}));
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/actions/"),
              (std::vector<std::string>{"ActionResolver.Start", "DirectorSkipButton.Update"}));
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/content/"),
              (std::vector<std::string>{"AlphaPulse.OnDisable", "AlphaPulse.OnEnable", "EmptySceneBehaviour.Start",
                                        "EmptySceneBehaviour.Update", "FrameRateLabel.Start",
                                        "RewardRevealScreen.Start", "RewardRevealScreen.Update", "TitleScreen.Start",
                                        "WidgetBoundsFitter.Start", "WidgetBoundsFitter.Update"}));
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/effects/"),
              (std::vector<std::string>{"ReactionDirector.Start", "UnitEffectBase.Start"}));
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/services/"),
              (std::vector<std::string>{"AchievementReporter.Awake",
                                        "AchievementReporter.Start",
                                        "AnalyticsEvents.Awake",
                                        "AspectWidthScaler.Start",
                                        "DelayedSpriteAnimation.Start",
                                        "FlowController.Awake",
                                        "GameAudio.Start",
                                        "GameAudio.Update",
                                        "GameDataStore.Awake",
                                        "HoverTooltip.OnDisable",
                                        "HoverTooltip.Update",
                                        "InputModeVisibility.Update",
                                        "LayerAndMessages.Start",
                                        "LocalisedLabel.Start",
                                        "PanelRegistry.Awake",
                                        "PingPongMover.Awake",
                                        "PingPongMover.Start",
                                        "Spinner.Update",
                                        "SplashSwitcher.Start",
                                        "TeamMember.Start",
                                        "TextAssetLoader.Awake",
                                        "ThreeWaySwitch.Start",
                                        "TooltipTextFiller.Start"}));
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/state/"),
              (std::vector<std::string>{"ControllerTester.Start",
                                        "ControllerTester.Update",
                                        "GameStateHub.Awake",
                                        "GoalResultsPanel.OnEnable",
                                        "GoalResultsPanel.Update",
                                        "GoalTracker.Update",
                                        "LanguagePopup.Awake",
                                        "LanguagePopup.Start",
                                        "LanguageSettings.Awake",
                                        "LanguageSettings.Start",
                                        "LocalizedTexture.Start",
                                        "LogCollector.Awake",
                                        "LogCollector.OnEnable",
                                        "SpriteAnimationLooper.Awake",
                                        "SpriteAnimationLooper.OnDisable",
                                        "SpriteAnimationLooper.OnEnable",
                                        "SpriteAnimationStarter.Awake",
                                        "SpriteAnimationStarter.OnDisable",
                                        "SpriteAnimationStarter.OnEnable",
                                        "SpriteBlinker.OnDisable",
                                        "SpriteBlinker.OnEnable",
                                        "SpriteView.Start",
                                        "SpriteView.Update"}));
    EXPECT_EQ(
        TessalyEngine::ScriptMessagesDeclaredIn("managed/game/world/"),
        (std::vector<std::string>{
            "BoardLayout.Start",      "Dimmer.Start",          "Faller.FixedUpdate",    "Faller.OnCollisionEnter2D",
            "GridBoard.Start",        "HideOnStart.Start",     "Impact.FixedUpdate",    "Impact.OnCollisionEnter",
            "Impact.OnCollisionExit", "Impact.OnTriggerEnter", "Impact.OnTriggerExit",  "Impact.OnTriggerStay",
            "MessageButton.Start",    "MessageButton.Update",  "MessageFeed.Awake",     "MessageFeed.Start",
            "MessageFeed.Update",     "PopupDialog.OnDestroy", "PopupDialog.Start",     "PopupDialog.Update",
            "Prober.Start",           "SceneMusic.Start",      "SoundPlayer.Start",     "StateWalker.Start",
            "Tapper.OnMouseClick",    "Tapper.OnMousePress",   "Tapper.OnMouseRelease", "TargetInfoView.Start",
            "TargetInfoView.Update",  "TouchReporter.Update",  "Traveller.Awake",       "Traveller.Start",
            "Traveller.Update"}));
}
