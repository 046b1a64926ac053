#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/iOS/Bundle.h"
#include "Platform/iOS/PropertyList.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Settings/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIStyleState.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/RectOffset.h"
#include "managed/engine/Texture2D.h"
#include "managed/game/uitoolkit/text/KiteText.h"
#include "tools/Content/ContentDump.h"
#include "tools/Content/PngImage.h"
#include "tools/Content/SampleBundle.h"
#include "tools/Content/SerializedFileRelayout.h"
#include "tools/tests/ContentTestSupport.h"

namespace Game
{
// A second script beside the sample's traveller, its fields laid out unlike the traveller's.
class Courier : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Courier, TessalyEngine::PravixBehaviour)
public:
    Courier() = default;
    pravix::Ref<pravix::String> destination;
    int32_t parcels = 0;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::Courier, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Courier")
{
    c.Field("destination", &Game::Courier::destination);
    c.Field("parcels", &Game::Courier::parcels);
}

namespace
{
const std::string kContentSources = std::string(TESSALY_CONTENT_DIR) + "/bundle.json";

class SampleBundleTest : public ContentFolderTest
{
protected:
    SampleBundleTest() : ContentFolderTest("bundle") {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ContentFolderTest::SetUp());
        m_Data = m_Folder + "/Data";
    }
    std::string Data(const char* name) const { return m_Data + "/" + name; }
    std::string WriteSources(const std::string& text) const { return WriteFile("sources.json", text); }
    std::string WriteFile(const std::string& name, const std::string& text) const
    {
        const std::string path = m_Folder + "/" + name;
        const size_t slash = path.rfind('/');
        EXPECT_TRUE(CreateDirectoryRecursive(path.substr(0, slash).c_str()));
        EXPECT_TRUE(WriteBytesToFile(text.data(), text.size(), path.c_str()));
        return path;
    }

    std::string m_Data;
};

// The scripts are global assets the scripting manager keeps loaded before any level refers to them.
const char* const kGlobalScripts[] = {
    "Game.Traveller", "Game.Prober", "Game.Tapper", "Game.Impact", "Game.Faller", "Game.HelmManager",
    "Game.NavSelector", "Game.NavNode", "Game.NavCursor", "Game.Dimmer",
    // the toolkit scene's
    "Game.KiteRoot", "Game.KitePanel", "Game.UICamera", "Game.KiteAtlas", "Game.UIFont", "Game.KiteSprite",
    "Game.KiteButton", "Game.UILabel", "Game.TapNotice",
    // the touch scene's
    "Game.HelmTouchManager", "Game.HelmTouchButton", "Game.HelmTouchStick", "Game.TouchReporter",
    // the UI package's pointer scene
    "TessalyEngine.UI.EventSystem", "TessalyEngine.UI.StandaloneInputModule", "TessalyEngine.UI.PhysicsRaycaster",
    "TessalyEngine.UI.EventTrigger",
    // the title scene's
    "Game.PointerPicker", "Game.PickTarget", "Game.TitleMenu", "Game.EmblemDecoration",
    // the filtered scene's, and the title camera's
    "Game.TvFilterOldMovie", "Game.TvFilterArcade",

    // the UI package's controls scene
    "TessalyEngine.UI.GraphicRaycaster", "TessalyEngine.UI.Image", "TessalyEngine.UI.Button", "TessalyEngine.UI.Toggle",
    "TessalyEngine.UI.Slider",
    // the GUI scene's
    "TessalyEngine.GUISkin", "Game.GUIProbe",
    // the input scene's
    "TessalyEngine.UI.InputField", "TessalyEngine.UI.Text", "Game.InputProbe",
    // the download scene's
    "Game.DownloadProbe",
    // the particle bounce scene's
    "Game.ParticleProbe", "Game.HelmTestPanel",
    // the sample battle's launcher, loading and battle scenes, and its text tables' settings
    "Game.EntryLauncher", "Game.CampaignStage", "Game.ContentEntry", "Game.SceneLoader", "Game.GameStateHub",
    "Game.GridBoard", "Game.BoardLayout", "Game.GridCell", "Game.GridUnit", "Game.ActionResolver", "Game.SpriteView",
    "Game.KiteSpriteAnimation", "Game.ActionScriptBase", "Game.TextTableSettings",
    // the battle's panel, the opponents' computer logic and the countdown crate
    "Game.MessageFeed", "Game.HoverTooltip", "Game.SlotChoice", "Game.ScriptedUnitAI", "Game.CountdownMarker",
    "Game.BreakableTarget",
    // the local join scenes'
    "Game.ActionJoinManager", "Game.ActionColorPlayer", "Game.DeviceJoinManager", "Game.DeviceColorPlayer",
    // the board's spawn points and the reinforcements' strike
    "Game.SpawnPoint", "Game.FixedStrikeAction",
    // the Marsh's raiders' own actions
    "Game.AfflictAction", "Game.CloseSummonAction", "Game.ShockwaveAction", "Game.DashAction",
    "Game.ReactiveAfflictAction", "Game.LingeringAfflictAction", "Game.StaggerStrikeAction",
    // the Old Keep's castellan and its thralls, its change into the tyrant, the tyrant's skulkers and its powder crate
    "Game.BossState", "Game.MinionMarker", "Game.SummonMinionsAction", "Game.DevourMinionAction", "Game.RelocateAction",
    "Game.BossScatterSummonAction", "Game.TransformAction", "Game.DeathBlast",
    // the Old Keep's watch post, a goal point
    "Game.BoardTriggerZone",
    // the duel's stage controller
    "Game.StageController",
    // the castellan's shockwave
    "Game.ShockwaveSummonAction",
    // the Marsh's raiders' health bands
    "Game.FortifyAction", "Game.StanceToggleAction",
    // the Marsh's warlord's warhorn and the warband it calls
    "Game.SlamStrikeAction", "Game.ImpactStrikeAction", "Game.DoubleStrikeAction", "Game.HurlStrikeAction",
    "Game.BashStrikeAction", "Game.KnockbackStrikeAction", "Game.StrikeAndWeakenAction", "Game.LungeSmashAction",
    "Game.CleaveSweepAction", "Game.HealTargetAction", "Game.TendAction", "Game.InvigorateAction",
    "Game.FactorMendAction", "Game.HexAction", "Game.MarkTargetAction", "Game.BriefAfflictAction",
    "Game.FactorAfflictAction", "Game.AfflictingPullAction", "Game.SelfFocusAction", "Game.SelfSurgeAction",
    "Game.PurgeSelfEffectsAction", "Game.FixedHitAction", "Game.SplashStrikeAction", "Game.BurstKnockbackAction",
    "Game.LineStrikeAction", "Game.RushAction", "Game.LineDashThroughAction", "Game.QuickStrikeAction",
    "Game.ThreatDashAction", "Game.ThreatBlinkAction", "Game.CrowdLeapAction", "Game.PlainQuickStrikeAction",
    "Game.SummonPairAction", "Game.EmpowerAction", "Game.SquadRallyAction", "Game.SecondWindAction",
    "Game.RenewalAuraAction", "Game.BriefSelfEmpowerAction", "Game.SelfEffectPrimaryAction",
    "Game.LastingSelfEffectAction", "Game.SureStrikeAction", "Game.MixedSquadSummonAction",
    // the warband's and the warlord's further health bands and their reactions to hits
    "Game.TwinAfflictStrikeAction", "Game.ConfiguredSelfEffectAction", "Game.SurroundedSlamAction",
    "Game.ChargeStrikeAction", "Game.SelfBurdenAction", "Game.ReactiveEffectAction", "Game.AllyMendReactionAction",
    // the HUD scene's probe and the popup prefabs' scripts
    "Game.HudProbe", "Game.PopupDialog", "Game.KiteTweenAlpha",
    // the team reveal scene's
    "Game.TeamRevealScreen", "Game.TeamGearRevealScreen", "Game.NewGameSetup",
    // the sample party: its members' actors and trait
    "Game.ActorDefinition", "Game.TraitDefinition",
    // the menu scene's save notice
    "Game.SaveNoticeOverlay",
    // the options scene's pause menu and the options prefab's scripts
    "Game.PauseMenu", "Game.OptionsMenu", "Game.KiteProgressBar", "Game.LabelTextPair",
    // the labels that read the text tables, the pause control, the scale marker and the sliders
    "Game.LocalisedLabel", "Game.MenuKeyWatcher", "Game.MenuScaleMarker", "Game.KiteSlider",
    // the team screen's member panel, equipment picker, its rows and its comparison
    "Game.MemberInfoPanel", "Game.EquipmentPicker", "Game.ItemSlotView", "Game.ItemCompareView",
    // the mail room's
    "Game.MessageButton", "Game.MailInbox", "Game.MailRowView", "Game.GameObjectActivator", "Game.MailRoomProbe",
    // the battle's result panel
    "Game.BattleResultPanel",
    // the speech scene's window template, skip button and probe
    "Game.SpeechWindowView", "Game.DirectorSkipButton", "Game.SpeechProbe",
    // the popup dialog prefab's option buttons
    "Game.PopupOptionButton",
    // the workshop scene's screen, its items, recipe and pack, the probe of a saved game, and the shop
    "Game.SlotView", "Game.RecipePanel", "Game.RecipeListPage", "Game.PackShopPage", "Game.PanelRegistry",
    "Game.KiteButtonColor", "Game.GameItem", "Game.CraftRecipe", "Game.ItemPack", "Game.SavedGameProbe",
    "Game.ShopScreen",
    // the countdown crate's empty sound and the battle's stage panel
    "Game.EmptyCounterSound", "Game.GoalResultsPanel",
    // the members' starting items and the sage's mend
    "Game.MemberItem", "Game.MendAction",
    // the battle's turn order, its entries, the target panel and the notice of whose turn it is
    "Game.TurnOrderBar", "Game.TurnOrderEntry", "Game.TargetInfoView", "Game.PhaseNotice",
    // the first battle's results screen
    "Game.BattleResultsScreen",
    // the menu between battles and its labels, and the status bar of the menu and the shop
    "Game.ManagementMenu", "Game.LocalisedLabel", "Game.StatusBar",
    // the after-battle scene's flow controller and screens, and the popups' script
    "Game.FlowController", "Game.StageClearScreen", "Game.ResultsScreen", "Game.RewardRevealScreen",
    "Game.SlotSummaryPanel", "Game.NoticePopup",
    // the new game's name entry, team setup and leader screen, their input field and toolkit button, the way on
    // to the first battle, and the leaders' and perks' records
    "Game.PlayerNameEntryScreen", "Game.TeamSetupScreen", "Game.LeaderScreen", "Game.UIInput", "Game.KiteButtonMessage",
    "Game.FirstMissionStart", "Game.LeaderProfile", "Game.LeaderPerk",
    // the upgrades' nodes and panel, the workshop's equip dialog, the ending's panel and screen, and the title's
    // parade
    "Game.UpgradeNode", "Game.UpgradePanel", "Game.EquipDialog", "Game.EndingSequence", "Game.EndingScreen",
    "Game.TitleScreen",
    // the duel scene's screen and exit, its opponent and the opponent's stat pieces, the fighter, its parts and
    // its items, the fighter's equipment screen, the workshop's items page and the salvage bench's dismantle and
    // repair pages
    "Game.DuelScreen", "Game.DuelOpponent", "Game.PhaseBonusSet", "Game.PhaseBonusEntry", "Game.Fighter",
    "Game.FighterPart", "Game.FighterItem", "Game.DuelSceneExit", "Game.FighterEquipmentScreen",
    "Game.ItemWorkshopPanel", "Game.DismantleScreen", "Game.RepairScreen",
    // the team reveal's way on to the battle
    "Game.TeamRevealExit",
    // the dialogue scene's box, its tap target and continue marker, the effects, the prop scene and the flow
    "Game.DialogueBox", "Game.DialogueTapTarget", "Game.ContinueIndicator", "Game.DialogueEffect",
    "Game.ActorSceneWithProp", "Game.DialogueSceneFlow",
    // the battles' board maps, the pass's gate routes and their waypoints
    "Game.BoardMap", "Game.Route", "Game.RouteWaypoint",
    // the party's further actions and the action bar's slot messages
    "Game.PlainTeamStrikeAction", "Game.JointAssaultAction", "Game.SweepStrikeAction", "Game.RallyAction",
    "Game.GrantAllyEffectAction", "Game.ChargeThroughAction", "Game.NudgeStrikeAction", "Game.CleansingHealAction",
    "Game.StanceAction", "Game.MarkTargetsAction", "Game.ReviveAction", "Game.BonusLungeStrikeAction",
    "Game.SlotMessages",
    // the vanguard's own actions
    "Game.FinisherStrikeAction", "Game.SweepTeamStrikeAction", "Game.StanceToggleAction", "Game.DispelAction",
    "Game.GrantTargetEffectAction", "Game.MarkingStrikeAction",
    // the members' hidden reaction that lets them join a team strike, and the finisher's scene
    "Game.BasicStrikeAction", "Game.DestroyAfterDelay",
    // each trait's own action, leftmost on its members' bars
    "Game.DoubleBeatStrikeAction", "Game.QuickKnockbackStrikeAction", "Game.RenewAction", "Game.HeavyStrikeAction",
    "Game.FlurryStrikeAction",
    // each trait's second action, leftmost on its members' bars
    "Game.DashThroughAction", "Game.BlinkAction", "Game.SelfMendAction", "Game.TargetEffectAction",
    "Game.MarkedCellsEffectAction",
    // the improvements' screen and their entries
    "Game.UpgradeScreen", "Game.UpgradeEntry",
    // the warlord's levy and the heralds, lancers and witches it brings
    "Game.WideSummonAction", "Game.CallPackAction", "Game.SummonPackAction", "Game.SnapStrikeAction",
    "Game.SelfEffectAction", "Game.BatterStrikeAction", "Game.SteadyStrikeAction", "Game.DeftStrikeAction",
    "Game.SimpleStrikeAction", "Game.ShoveStrikeAction", "Game.QuickRenewAction", "Game.RestoreAction",
    "Game.SelfEmpowerAction", "Game.MassHealAction", "Game.BriefSelfMendAction", "Game.VoicedSelfEffectAction",
    "Game.BriefSelfEffectAction", "Game.FirmStrikeAction", "Game.StandardStrikeAction", "Game.SureSlashAction",
    "Game.PowerStrikeAction", "Game.PowerUpPrimaryAction", "Game.PowerUpSecondaryAction",
    "Game.SelfEffectSecondaryAction",
    // the mail body's scroll view, its drag component and the spring that brings it back
    "Game.KiteScrollView", "Game.KiteDragScrollView", "Game.KiteSpringPanel",
    // the Keep's thrall's trample
    "Game.TramplingChargeAction",
    // the wardens a wounded herald calls and the callers they bring
    "Game.PairSummonAction", "Game.LightStrikeAction", "Game.QuickHitAction", "Game.PlainShotAction",
    "Game.CrushingStrikeAction", "Game.CrushingImpactAction", "Game.DrainingStrikeAction", "Game.StrikeAndPushAction",
    "Game.StrikeAndHurlAction", "Game.StrikeAndScatterAction", "Game.FarKnockStrikeAction",
    "Game.LongKnockStrikeAction", "Game.SnapKnockStrikeAction", "Game.HeavyKnockbackAction",
    "Game.VoicedKnockbackAction", "Game.DrainingKnockbackAction", "Game.SlowKnockbackStrikeAction",
    "Game.FarKnockbackStrikeAction", "Game.EngulfStrikeAction", "Game.MarkedCleaveAction", "Game.KnockbackSweepAction",
    "Game.SplashBlastAction", "Game.WhirlSweepAction", "Game.ArcSweepAction", "Game.AfflictingSweepAction",
    "Game.AreaKnockbackAction", "Game.BurstStrikeAction", "Game.ScatterSweepAction", "Game.FixedDamageBurstAction",
    "Game.VolleyAction", "Game.LineAfflictAction", "Game.LongLineAfflictAction", "Game.MarkedSweepAction",
    "Game.MarkedCellsBurstAction", "Game.PullAction", "Game.PullTargetAction", "Game.DragTargetAction",
    "Game.RampageAction", "Game.ThreatRushAction", "Game.FarRushAction", "Game.ThreatTeleportAction",
    "Game.DashToCellAction", "Game.DashToFarthestCellAction", "Game.RepositionAction", "Game.IdleAction",
    "Game.RowSummonAction", "Game.WidePairSummonAction", "Game.ScatterSummonAction", "Game.AmbushSummonAction",
    "Game.FlankSummonAction", "Game.QuakeSummonListAction", "Game.StompSummonAction", "Game.ReinforcementCallAction",
    "Game.FixedQuakeSummonAction", "Game.FarBlinkSummonAction", "Game.MinionCallAction", "Game.QuakeSwarmAction",
    "Game.SummonBlinkAction",
    // the battle's registry of the atlases its scripts draw from by name
    "Game.AtlasRegistry",
    // the actions the war hammer and the balm bag grant
    "Game.LungeStrikeAction", "Game.LungeShoveAction", "Game.SteppingLungeStrikeAction", "Game.FrameSyncedStrikeAction",
    "Game.LaunchingStrikeAction", "Game.PushingStrikeAction", "Game.PushFirstStrikeAction",
    "Game.TargetedPushStrikeAction", "Game.TwinCueStrikeAction", "Game.EventMeterAction",
    "Game.DualRewardReactionAction", "Game.RewardOrBurstReactionAction", "Game.FlatRewardReactionAction",
    "Game.MeterBonusReactionAction", "Game.ChargeReactionAction", "Game.StepRewardReactionAction",
    "Game.RoundChargeAction", "Game.AllyRallyReactionAction", "Game.SpreadMendAction", "Game.SoothingMendAction",
    "Game.FieldHealAction", "Game.SacrificeHealAction", "Game.RecoverAction", "Game.GatherUnitsAction",
    "Game.SwapPlacesAction",
    // the sentinel's stance and the gifts it arrives with
    "Game.StanceToggleStrikeAction", "Game.StealthEffect", "Game.FragileAttackBoostEffect", "Game.KillSplashEffect",
    "Game.ReachBoostEffect", "Game.VitalGuardEffect", "Game.PowerDownEffect", "Game.DamageOverTimeLightEffect",
    "Game.DamageThresholdAuraEffect", "Game.DamageThresholdGoalEffect", "Game.TauntAuraEffect",
    "Game.HealingPulseEffect", "Game.DamageAuraEffect", "Game.RegenerateAndReviveEffect", "Game.ActionStateShiftEffect",
    "Game.LinkedSealAEffect", "Game.LinkedSealBEffect", "Game.LinkedSealCEffect", "Game.LinkedSealDEffect",
    "Game.TaggedUnitBlastEffect", "Game.ScaledTaggedUnitBlastEffect", "Game.RewindEffect",
    "Game.PermanentMarkerAEffect", "Game.PermanentMarkerBEffect", "Game.PermanentMarkerCEffect",
    "Game.PermanentMarkerDEffect", "Game.PermanentMarkerGEffect", "Game.PermanentMarkerHEffect",
    "Game.PermanentMarkerIEffect", "Game.PermanentMarkerJEffect",
    // the team strikes, charges and lines the war standard grants (its stance is the sentinel's script)
    "Game.LungeTeamStrikeAction", "Game.TwinTeamStrikeAction", "Game.OverheadTeamStrikeAction",
    "Game.DistanceTeamStrikeAction", "Game.DropTeamStrikeAction", "Game.ChargeReleaseAction", "Game.ChargeDashAction",
    "Game.RallyFormationAction", "Game.GatherFormationAction",
    // the hexlord's strikes, surge, orb and summons, and the effects its bogling and wisps arrive with
    "Game.AreaAfflictAction", "Game.AreaFactorAfflictAction", "Game.AfflictStrikeAction", "Game.AreaSurgeAction",
    "Game.HealingOrbAction", "Game.HordeSummonAction", "Game.QuakeSummonAction", "Game.CharmEffect",
    "Game.BanishEffect", "Game.WithdrawalWatcher", "Game.PermanentMarkerEEffect",
    // the barrage, blink, brisk blows and meter reactions the wyrm horn grants (its plain blow is the members')
    "Game.BarrageAction", "Game.BlinkToFarthestCellAction", "Game.ReactiveBlastAction", "Game.BriskStrikeAction",
    "Game.BriskTendAction", "Game.MeterTrickleAction", "Game.MeterPulseAction", "Game.MeterSurgeAction",
    "Game.MeterBurstAction",
    // the Sea Keep's board points: its door, which the scene scripts send raiders off through, the banners
    // over its gates, whose frames they play, and the steps the party forms up at
    "Game.BoardObject",
    // the team setup palette's grid, the name entry OK's press, the improvements' typed title and hint and
    // their forge's hum fading in
    "Game.KiteGrid", "Game.KiteButtonScale", "Game.KiteTypewriterEffect", "Game.KiteTweenVolume",
    // the battle's layout anchor and stage log, the workshop's first-visit hint with its tinker, the opening's
    // slides and title card, and the duel's fading scan lines
    "Game.FormAnchor", "Game.StageNameLogger", "Game.HideWhenFlag", "Game.SkipOnAnyInput", "Game.DelayedSpriteReveal",
    "Game.IntroSlides", "Game.EffectStrengthTween", "Game.IntroSequence",
    // the beacon the Sea Keep's script lights, flashes and beats low beside the Keep Door
    "Game.BoardSwitch",
    // the upgrade rows' title tint and sink while held
    "Game.KiteButtonColorAux", "Game.KiteButtonOffset",
    // the stage's battles
    "Game.EpisodeSelectScreen",
    // the player of the unit intro a battle's script shows
    "Game.ScenePlayer",
    // the battle screen's goal tracker and the anchor that holds it to the screen's edge
    "Game.GoalTracker", "Game.KiteAnchor",
    // the Sea Keep beacon's call for a corsair each round, the corsair guard's order and the corsair's route
    "Game.RoundActor", "Game.EscortOrder", "Game.EscortRoute"};

// The sample bundle written and its managers loaded as the player loads them, from its data folder.
class LoadedSampleBundleTest : public SampleBundleTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SampleBundleTest::SetUp());
        std::string error;
        ASSERT_TRUE(WriteSampleBundle(kContentSources.c_str(), m_Data.c_str(), error)) << error;
        m_Level = Data("level0");
        // As in the player, the bundle's files name one another relative to the data folder.
        m_Previous = FileSystemRootInstance()->SetCurrentDirectory(m_Data.c_str());
        m_Moved = true;
        m_Log.emplace();
        ASSERT_EQ(LoadCoreGameManagers(Data("globalgamemanagers").c_str()), "");
        m_PlayerAfterCore = GetPlayerSettings();
        m_TimeManagerAfterCore = GetTimeManager();
        ASSERT_EQ(LoadGlobalGameManagers(Data("globalgamemanagers").c_str(), Data("globalgamemanagers.assets").c_str(),
                                         0xFFFFFFFFu),
                  "");
    }
    void TearDown() override
    {
        if (m_Mapped)
            PersistentManagerInstance()->SetPathRemap("library/tessaly default resources", nullptr);
        if (m_Moved)
            FileSystemRootInstance()->SetCurrentDirectory(m_Previous.c_str());
        m_Log.reset();
        SampleBundleTest::TearDown();
    }
    // As in the player, the built-in path names the bundle's file.
    void MapBuiltinResources()
    {
        PersistentManagerInstance()->SetPathRemap("library/tessaly default resources",
                                                  Data("tessaly default resources").c_str());
        m_Mapped = true;
    }
    // The first scene loaded completely; its objects' path ids in the file's order.
    dynamic_array<int64_t> LoadFirstScene()
    {
        dynamic_array<int64_t> pathIDs(kMemTempAlloc);
        std::vector<const ClassTypeRecord*> types;
        PersistentManagerInstance()->CollectPathIDsAndTypes(m_Level.c_str(), pathIDs, types);
        PersistentManagerInstance()->LoadFileCompletely(m_Level.c_str());
        return pathIDs;
    }
    Object* Loaded(int64_t pathID) const
    {
        return DereferencePPtr(PersistentManagerInstance()->GetInstanceIDFromPathAndFileID(m_Level.c_str(), pathID));
    }
    const LogCapture& Log() const { return *m_Log; }

    std::string m_Level;
    EngineString m_Previous;
    bool m_Moved = false;
    bool m_Mapped = false;
    std::optional<LogCapture> m_Log;
    PlayerSettings* m_PlayerAfterCore = nullptr;
    TimeManager* m_TimeManagerAfterCore = nullptr;
};

TEST_F(SampleBundleTest, TheSourcesGiveEveryFileOfABundleThatStartUpLoads)
{
    std::string error;
    ASSERT_TRUE(WriteSampleBundle(kContentSources.c_str(), m_Data.c_str(), error)) << error;
    for (const char* name : {"globalgamemanagers", "globalgamemanagers.assets", "globalgamemanagers.resource", "level0",
                             "sharedassets0.assets", "level1", "sharedassets1.assets", "tessaly default resources"})
        EXPECT_TRUE(FileExists(Data(name).c_str())) << name;
    EXPECT_TRUE(DirectoryExists(Data("Managed").c_str()));
    EngineString infoText;
    ASSERT_TRUE(ReadTextFile(infoText, (m_Folder + "/" + ios::Bundle::kInfoFileName).c_str()));
    const std::optional<ios::PropertyListValue> info = ios::ParsePropertyList(infoText.c_str());
    ASSERT_TRUE(info.has_value());
    ASSERT_NE(info->Find("CFBundleIdentifier"), nullptr);
    EXPECT_EQ(info->Find("CFBundleIdentifier")->GetText(), "org.tessaly.sample");
    ASSERT_NE(info->Find("CFBundleShortVersionString"), nullptr);
    EXPECT_EQ(info->Find("CFBundleShortVersionString")->GetText(), "1.0");
    EngineString resources;
    ASSERT_TRUE(SerializedFileToJson(Data("tessaly default resources").c_str(), resources, error)) << error;
    EXPECT_NE(std::string(resources.c_str()).find("Hidden/InternalErrorShader"), std::string::npos);
    EXPECT_NE(std::string(resources.c_str()).find("Hidden/Internal-Clear"), std::string::npos);
    EXPECT_NE(std::string(resources.c_str()).find("Hidden/Internal-ScreenSpaceShadows"), std::string::npos);
    EXPECT_NE(std::string(resources.c_str()).find("Hidden/Internal-DepthNormalsTexture"), std::string::npos);
    EXPECT_NE(std::string(resources.c_str()).find("Hidden/Internal-GUITexture"), std::string::npos);
    EXPECT_NE(std::string(resources.c_str()).find("Hidden/Internal-Halo"), std::string::npos);
}

TEST_F(LoadedSampleBundleTest, TheCoreManagersHoldThePlayerBuildQualityInputAndGraphicsSettings)
{
    PlayerSettings* player = GetPlayerSettings();
    ASSERT_NE(player, nullptr);
    EXPECT_STREQ(player->productName.c_str(), "Tessaly Sample");
    EXPECT_FALSE(player->GetSplashScreenSettings().GetShowSplashScreen());
    EXPECT_FALSE(player->GetAutorotateAllowed(0));
    EXPECT_TRUE(player->GetAutorotateAllowed(3));
    BuildSettings* build = GetBuildSettings();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->GetScenePathAt(0), "Assets/Scenes/Main.tessaly");
    ASSERT_EQ(build->levelNames.size(), 2u);
    EXPECT_EQ(build->levelNames[0], "level0");
    EXPECT_EQ(build->GetScenePathAt(1), "Assets/Scenes/Extra.tessaly");
    ASSERT_EQ(build->m_GraphicsAPIs.size(), 3u);
    EXPECT_EQ(build->m_GraphicsAPIs[0], 11);
    ASSERT_NE(GetQualitySettings(), nullptr);
    EXPECT_EQ(GetQualitySettings()->GetCurrentIndex(), 2);
    ASSERT_NE(GetInputManager(), nullptr);
    // The sample's three axes, then the input library's: twenty analog axes for each of ten joysticks and
    // its three mouse axes.
    EXPECT_EQ(GetInputManager()->GetAxes().size(), 3u + 200u + 3u);
    // The graphics settings name the screen-space shadow, depth-normals, halo, deferred shading, deferred
    // reflections, legacy deferred lighting and motion-vector shaders of the built-in resources.
    const GraphicsSettings* graphics = GetGraphicsSettings();
    ASSERT_NE(graphics, nullptr);
    for (const auto& [kind, pathID] :
         {std::pair{GraphicsSettings::kScreenSpaceShadows, 70}, std::pair{GraphicsSettings::kDepthNormals, 71},
          std::pair{GraphicsSettings::kLightHalo, 75}, std::pair{GraphicsSettings::kDeferredShading, 81},
          std::pair{GraphicsSettings::kDeferredReflections, 83},
          std::pair{GraphicsSettings::kLegacyDeferredLighting, 85}, std::pair{GraphicsSettings::kMotionVectors, 86}})
    {
        const BuiltinShaderSettings& setting = graphics->GetBuiltinShaderSettings(kind);
        EXPECT_EQ(setting.m_Mode, 1);
        EXPECT_NE(setting.m_Shader.instanceID, 0);
        EXPECT_EQ(setting.m_Shader.instanceID, PersistentManagerInstance()->GetInstanceIDFromPathAndFileID(
                                                   "Library/tessaly default resources", pathID));
    }
    EXPECT_NE(GetRuntimeInitializeOnLoadManager(), nullptr);
    EXPECT_EQ(m_TimeManagerAfterCore, nullptr) << "the time manager is one of the global managers";
    EXPECT_TRUE(Log().Entries().empty()) << Log().Entries()[0].message;
}

TEST_F(LoadedSampleBundleTest, TheGlobalManagersLoadAfterTheCoreOnes)
{
    ASSERT_NE(GetTimeManager(), nullptr);
    EXPECT_FLOAT_EQ(GetTimeManager()->GetFixedDeltaTime(), 0.02f);
    ASSERT_NE(GetAudioManager(), nullptr);
    EXPECT_EQ(GetAudioManager()->m_VirtualVoiceCount, 512);
    EXPECT_NE(GetAudioManager()->GetFMODSystem(), nullptr) << "loading started the engine";
    EXPECT_NE(TagManagerInstance(), nullptr);
    EXPECT_EQ(GetPlayerSettings(), m_PlayerAfterCore);
    EXPECT_TRUE(Log().Entries().empty()) << Log().Entries()[0].message;
}

TEST_F(LoadedSampleBundleTest, TheEnginesShadersAreFoundByNameInTheBuiltinResources)
{
    // The splash screen finds its GUI texture shader by name, in the built-in resources.
    ASSERT_NE(ScriptMapperInstance(), nullptr);
    const auto& names = ScriptMapperInstance()->GetShaders().m_NameToObject;
    // So do the blits, the cube filters, the deferred lights' stencil-write shader and the deferred cameras'
    // depth-normals combining shader theirs, and the UI toolkit's draw calls their widget shaders.
    for (const auto& [name, pathID] : {std::pair<const char*, int64_t>{"Hidden/Internal-GUITexture", 72},
                                       {"Hidden/Internal-GUIText", 120},
                                       {"Hidden/CubeCopy", 76},
                                       {"Hidden/BlitCopy", 79},
                                       {"Hidden/BlitCopyDepth", 80},
                                       {"Hidden/Internal-StencilWrite", 82},
                                       {"Hidden/Internal-CombineDepthNormals", 84},
                                       {"Kite/Plain", 87},
                                       {"Veiled/Kite/Plain 3", 90},
                                       {"Veiled/Kite/Plain (Mask Clip)", 91},
                                       {"Kite/Plain (Legacy Clip)", 92},
                                       {"Kite/Text", 93},
                                       {"Veiled/Kite/Text 1", 94},
                                       {"Veiled/Kite/Text 2", 95},
                                       {"Veiled/Kite/Text 3", 96},
                                       {"Veiled/Kite/Text (Mask Clip)", 97},
                                       {"Kite/Text (Legacy Clip)", 98}})
    {
        const auto found = names.find(EngineString(name));
        ASSERT_NE(found, names.end()) << name;
        EXPECT_EQ(found->second.GetInstanceID(), PersistentManagerInstance()->GetInstanceIDFromPathAndFileID(
                                                     "Library/tessaly default resources", pathID))
            << name;
    }
    EXPECT_TRUE(Log().Entries().empty()) << Log().Entries()[0].message;
}

TEST_F(LoadedSampleBundleTest, TheCanvasesSharedMaterialsAreMadeFromTheBuiltinShaders)
{
    // The canvases' shared materials are made from the shaders of the built-in resources, found by name;
    // asked again, each is the same material.
    MapBuiltinResources();
    const struct
    {
        TessalyEngine::Object* (*get)();
        const char* shader;
        int64_t pathID;
    } canvasMaterials[] = {{&TessalyEngine::Canvas::GetDefaultCanvasMaterial, "UI/Default", 73},
                           {&TessalyEngine::Canvas::GetETC1SupportedCanvasMaterial, "UI/DefaultETC1", 74}};
    for (const auto& c : canvasMaterials)
    {
        TessalyEngine::Object* wrapper = c.get();
        ASSERT_NE(wrapper, nullptr) << c.shader;
        EXPECT_EQ(c.get(), wrapper) << c.shader;
        const auto* material = static_cast<const Material*>(wrapper->GetCachedPtr());
        ASSERT_NE(material, nullptr) << c.shader;
        EXPECT_EQ(material->GetShaderInstanceID(), PersistentManagerInstance()->GetInstanceIDFromPathAndFileID(
                                                       "Library/tessaly default resources", c.pathID));
        const Shader* shader = material->GetShaderOrDefault();
        ASSERT_NE(shader, nullptr) << c.shader;
        EXPECT_STREQ(shader->GetName(), c.shader);
    }
    EXPECT_TRUE(Log().Entries().empty()) << Log().Entries()[0].message;
}

TEST_F(LoadedSampleBundleTest, TheDeferredLightsVolumesAreMeshesOfTheBuiltinResources)
{
    MapBuiltinResources();
    // The light volumes of deferred lights are meshes of the built-in resources, at the ids the engine's
    // table gives their names.
    const struct
    {
        const char* name;
        int64_t pathID;
        size_t triangles;
    } volumes[] = {{"icosphere.fbx", 10211, 80}, {"icosahedron.fbx", 10212, 20}, {"pyramid.fbx", 10213, 6}};
    for (const auto& [name, pathID, triangles] : volumes)
    {
        Object* object = DereferencePPtr(
            PersistentManagerInstance()->GetInstanceIDFromPathAndFileID("Library/tessaly default resources", pathID));
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->IsDerivedFrom(*Mesh::GetStaticTypeRecord())) << name;
        auto* mesh = static_cast<Mesh*>(object);
        EXPECT_STREQ(mesh->GetName(), name);
        ASSERT_EQ(mesh->SubMeshCount(), 1u) << name;
        dynamic_array<int32_t> indices(kMemTempAlloc);
        ASSERT_TRUE(mesh->GetIndices(indices, 0)) << name;
        EXPECT_EQ(indices.size(), triangles * 3) << name;
    }
    EXPECT_TRUE(Log().Entries().empty()) << Log().Entries()[0].message;
}

TEST_F(LoadedSampleBundleTest, ThePlayersDefaultGuiSkinIsABuiltinResourceWithItsStylesAsAuthored)
{
    MapBuiltinResources();
    // The player's default GUI skin is a built-in resource at the id the engine's table gives its name,
    // bound to the managed skin, its styles as authored.
    {
        Object* object = DereferencePPtr(
            PersistentManagerInstance()->GetInstanceIDFromPathAndFileID("Library/tessaly default resources", 11000));
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->IsDerivedFrom(*PravixBehaviour::GetStaticTypeRecord()));
        auto* skin = pravix::As<TessalyEngine::GUISkin>(
            static_cast<pravix::Object*>(static_cast<PravixBehaviour*>(object)->GetInstance()));
        ASSERT_NE(skin, nullptr);
        TessalyEngine::GUIStyle* button = skin->GetBuiltinStyle(TessalyEngine::GUISkin::kButton);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetName()->ToUTF8(), "button");
        EXPECT_EQ(button->GetPadding()->GetLeft(), 6);
        EXPECT_EQ(button->GetAlignment(), TessalyEngine::kTextAnchorMiddleCenter);
        EXPECT_EQ(skin->FindStyle(pravix::Str("Label")), skin->GetBuiltinStyle(TessalyEngine::GUISkin::kLabel));
        TessalyEngine::Texture2D* background = button->GetState(TessalyEngine::GUIStyle::kNormal)->GetBackground();
        ASSERT_NE(background, nullptr) << "the button is drawn with a skin image";
        EXPECT_EQ(
            static_cast<Object*>(background->GetCachedPtr())->GetInstanceID(),
            PersistentManagerInstance()->GetInstanceIDFromPathAndFileID("Library/tessaly default resources", 11006));
    }
    EXPECT_TRUE(Log().Entries().empty()) << Log().Entries()[0].message;
}

TEST_F(LoadedSampleBundleTest, TheScriptingManagerKeepsEveryScriptLoadedBeforeAnyLevel)
{
    PravixManager* scripting = PravixManagerInstance();
    ASSERT_NE(scripting, nullptr);
    EXPECT_EQ(
        scripting->GetAssemblyNames(),
        (std::vector<EngineString>{EngineString("TessalyEngine.dll"), EngineString("Game.dll"),
                                   EngineString("TessalyEngine.UI.dll"), EngineString("TessalyEngine.CrashLog.dll")}));
    EXPECT_EQ(GetManagedImageListService(), scripting) << "the scripting manager has taken the image list over";
    ASSERT_EQ(scripting->GetScripts().size(), std::size(kGlobalScripts));
    for (size_t i = 0; i < std::size(kGlobalScripts); i++)
    {
        const PravixScript* script = scripting->GetScripts()[i];
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->GetFullClassName(), kGlobalScripts[i]);
        EXPECT_NE(script->GetScriptClass(), nullptr);
    }
    EXPECT_TRUE(Log().Entries().empty()) << Log().Entries()[0].message;
}

TEST_F(LoadedSampleBundleTest, TheFirstSceneLoadsAsTheSourcesGiveIt)
{
    PravixManager* scripting = PravixManagerInstance();
    ASSERT_NE(scripting, nullptr);
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    std::vector<const ClassTypeRecord*> types;
    // The first scene: its game objects, each with its transform, the traveller with its script, the main
    // camera's camera, the dancer with its animation, loaded as the sources give them.
    PersistentManagerInstance()->CollectPathIDsAndTypes(m_Level.c_str(), pathIDs, types);
    std::vector<std::string> classes;
    for (const ClassTypeRecord* type : types)
        classes.push_back(type != nullptr ? type->name : "");
    EXPECT_EQ(classes,
              (std::vector<std::string>{"GameObject",      "Transform",  "GameObject", "Transform",    "GameObject",
                                        "Transform",       "GameObject", "Transform",  "GameObject",   "Transform",
                                        "PravixBehaviour", "Camera",     "Light",      "MeshFilter",   "MeshRenderer",
                                        "GameObject",      "Transform",  "MeshFilter", "MeshRenderer", "RenderSettings",
                                        "GameObject",      "Transform",  "MeshFilter", "MeshRenderer", "Animation",
                                        "PravixBehaviour"}));
    PersistentManagerInstance()->LoadFileCompletely(m_Level.c_str());
    GameObject* playerObject = dynamic_cast<GameObject*>(Loaded(7));
    Transform* playerTransform = dynamic_cast<Transform*>(Loaded(8));
    ASSERT_NE(playerObject, nullptr);
    ASSERT_NE(playerTransform, nullptr);
    EXPECT_STREQ(playerObject->GetName(), "Player");
    EXPECT_TRUE(playerObject->IsActive());
    ASSERT_EQ(playerObject->GetComponentCount(), 1u);
    EXPECT_EQ(&playerObject->GetComponentAtIndex(0), playerTransform);
    EXPECT_EQ(playerTransform->GetParent(), Loaded(6));
    EXPECT_EQ(playerTransform->GetLocalPosition(), Vector3f(2.0f, 0.0f, 0.0f));
    auto* traveller = dynamic_cast<PravixBehaviour*>(Loaded(11));
    ASSERT_NE(traveller, nullptr);
    EXPECT_EQ(traveller->GetLoadedScript(), static_cast<const PravixScript*>(scripting->GetScripts()[0]))
        << "the level's reference reaches the global assets";
    ASSERT_NE(traveller->GetInstance(), nullptr);
    EXPECT_EQ(traveller->GetScriptFullName(), "Game.Traveller");
    EXPECT_TRUE(Log().Entries().empty()) << Log().Entries()[0].message;
}

TEST_F(LoadedSampleBundleTest, TheSharedAssetsHoldThePrefabAfterItsPreloadList)
{
    // The prefab the script names is a hierarchy of the scene's shared assets, after its preload list.
    const std::string shared = Data("sharedassets0.assets");
    dynamic_array<int64_t> sharedIDs(kMemTempAlloc);
    std::vector<const ClassTypeRecord*> sharedTypes;
    PersistentManagerInstance()->CollectPathIDsAndTypes(shared.c_str(), sharedIDs, sharedTypes);
    std::vector<std::string> sharedClasses;
    for (const ClassTypeRecord* type : sharedTypes)
        sharedClasses.push_back(type != nullptr ? type->name : "");
    EXPECT_EQ(sharedClasses, (std::vector<std::string>{"PreloadData", "GameObject", "Transform", "PravixBehaviour",
                                                       "MeshFilter", "MeshRenderer"}));
}

TEST_F(LoadedSampleBundleTest, TheLoadedSceneWrittenAgainGivesTheSameFile)
{
    const dynamic_array<int64_t> pathIDs = LoadFirstScene();
    // Object for object what the sources hold: the loaded objects written again give the same file.
    SerializedFileWriter::Options rewrite;
    rewrite.externals = {"globalgamemanagers.assets", "sharedassets0.assets"};
    SerializedFileWriter writer(rewrite);
    for (int64_t pathID : pathIDs)
        writer.AddObject(pathID, *Loaded(pathID));
    const dynamic_array<uint8_t> again = writer.Write();
    EngineString stored;
    ASSERT_TRUE(ReadTextFile(stored, m_Level.c_str()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(again.data()), again.size()),
              std::string(stored.c_str(), stored.size()));
}

TEST_F(LoadedSampleBundleTest, TheSceneInTheOtherByteOrderWithoutTypeTreesReadsAsTheSameJson)
{
    const dynamic_array<int64_t> pathIDs = LoadFirstScene();
    std::string error;
    // The same objects in the other byte order and without type trees read as the same JSON form.
    SerializedFileWriter::Options swapped;
    swapped.bigEndian = true;
    swapped.typeTrees = false;
    SerializedFileWriter other(swapped);
    SerializedFileWriter own(SerializedFileWriter::Options{});
    // Without type trees a script component's layout needs its script, which the reader cannot know.
    for (int64_t pathID : pathIDs)
    {
        if (dynamic_cast<PravixBehaviour*>(Loaded(pathID)) != nullptr)
            continue;
        other.AddObject(pathID, *Loaded(pathID));
        own.AddObject(pathID, *Loaded(pathID));
    }
    const std::string ownPath = m_Folder + "/level0-native";
    ASSERT_TRUE(own.WriteToFile(ownPath.c_str()));
    const std::string otherPath = m_Folder + "/level0-big-endian";
    ASSERT_TRUE(other.WriteToFile(otherPath.c_str()));
    EngineString ownForm, otherForm;
    ASSERT_TRUE(SerializedFileToJson(ownPath.c_str(), ownForm, error)) << error;
    ASSERT_TRUE(SerializedFileToJson(otherPath.c_str(), otherForm, error)) << error;
    EXPECT_EQ(std::string(otherForm.c_str()), std::string(ownForm.c_str()));
}

TEST_F(SampleBundleTest, ABuildMakesEveryMissingFolderOfItsDataFolder)
{
    // As "tessaly-content build content out/nested/Data" from a folder where "out" is not there yet.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(chdir(m_Folder.c_str()), 0);
    std::string error;
    const bool written = WriteSampleBundle(kContentSources.c_str(), "out/nested/Data", error);
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_TRUE(written) << error;
    EXPECT_TRUE(FileExists((m_Folder + "/out/nested/Data/globalgamemanagers").c_str()));
    EXPECT_TRUE(DirectoryExists((m_Folder + "/out/nested/Data/Managed").c_str()));

    WriteFile("file", "kept");
    EXPECT_FALSE(WriteSampleBundle(kContentSources.c_str(), (m_Folder + "/file/Data").c_str(), error));
    EXPECT_NE(error.find("Could not create '" + m_Folder + "/file/Data/Managed'"), std::string::npos) << error;
    EngineString kept;
    EXPECT_TRUE(ReadTextFile(kept, (m_Folder + "/file").c_str()));
    EXPECT_EQ(kept, "kept");
}

// Every value the source gives is in the built object's JSON form; reals as the floats they are stored as.
// An object's "source" names the file its content was built from, which the built form does not name.
void ExpectHolds(const JsonValue& expected, const JsonValue& actual, const std::string& path)
{
    if (expected.IsObject())
    {
        ASSERT_TRUE(actual.IsObject()) << path;
        for (const auto& member : expected.GetObject())
        {
            if (std::strcmp(member.name.GetString(), "source") == 0 && expected.HasMember("class"))
                continue;
            const auto found = actual.FindMember(member.name);
            ASSERT_NE(found, actual.MemberEnd()) << path << "." << member.name.GetString();
            ExpectHolds(member.value, found->value, path + "." + member.name.GetString());
        }
    }
    else if (expected.IsArray())
    {
        ASSERT_TRUE(actual.IsArray()) << path;
        ASSERT_EQ(expected.Size(), actual.Size()) << path;
        for (rapidjson::SizeType i = 0; i < expected.Size(); i++)
            ExpectHolds(expected[i], actual[i], path + "[" + std::to_string(i) + "]");
    }
    else if (expected.IsNumber())
    {
        ASSERT_TRUE(actual.IsNumber()) << path;
        EXPECT_EQ(static_cast<float>(expected.GetDouble()), static_cast<float>(actual.GetDouble())) << path;
    }
    else
    {
        EXPECT_TRUE(expected == actual) << path;
    }
}

// The objects of a source or of a built file's JSON form, with or without its externals.
const JsonValue& ObjectsOf(const JsonValue& root)
{
    return root.IsObject() ? root["objects"] : root;
}

JsonSourceDocument* ParseFile(const std::string& path, std::unique_ptr<JsonSourceDocument>& document)
{
    EngineString text;
    EXPECT_TRUE(ReadTextFile(text, path.c_str())) << path;
    document = std::make_unique<JsonSourceDocument>();
    EXPECT_TRUE(document->Parse(text.c_str(), text.size())) << path;
    return document.get();
}

// A file's objects by their ids.
std::map<int64_t, const JsonValue*> ObjectsById(const JsonValue& objects)
{
    std::map<int64_t, const JsonValue*> byId;
    for (const JsonValue& object : objects.GetArray())
        byId[FindJsonMember(&object, "id")->GetInt64()] = &object;
    return byId;
}

// The shared source's objects, by id too, parsed once for a test.
struct SharedSource
{
    std::unique_ptr<JsonSourceDocument> document;
    const JsonValue& objects =
        ObjectsOf(ParseFile(std::string(TESSALY_CONTENT_DIR) + "/Assets/Shared.tessaly", document)->Root());
    const std::map<int64_t, const JsonValue*> byId = ObjectsById(objects);

    const JsonValue* Fields(int64_t id) const { return FindJsonMember(byId.at(id), "fields"); }
};

// The id of the object a reference names.
int64_t PathOf(const JsonValue* reference)
{
    return FindJsonMember(reference, "m_PathID")->GetInt64();
}

// The text tables among a file's objects: each table's name and the text it holds.
std::map<std::string, std::string> TextTablesOf(const JsonValue& objects)
{
    std::map<std::string, std::string> tables;
    for (const JsonValue& object : objects.GetArray())
    {
        const JsonValue* fields = FindJsonMember(&object, "fields");
        const JsonValue* name = FindJsonMember(fields, "m_Name");
        const JsonValue* script = FindJsonMember(fields, "m_Script");
        if (name != nullptr && name->IsString() && script != nullptr && script->IsString())
            tables[name->GetString()] = script->GetString();
    }
    return tables;
}

TEST_F(SampleBundleTest, TheBuiltBundleReadsBackObjectForObjectAsItsSources)
{
    std::string error;
    ASSERT_TRUE(WriteSampleBundle(kContentSources.c_str(), m_Data.c_str(), error)) << error;
    const std::string sceneSource = std::string(TESSALY_CONTENT_DIR) + "/Assets/Scenes/Main.tessaly";
    std::unique_ptr<JsonSourceDocument> sources, scene, managers, level;
    ParseFile(kContentSources, sources);
    ParseFile(sceneSource, scene);
    EngineString levelText, managersText;
    ASSERT_TRUE(SerializedFileToJson(Data("level0").c_str(), levelText, error)) << error;
    ASSERT_TRUE(SerializedFileToJson(Data("globalgamemanagers").c_str(), managersText, error)) << error;
    level = std::make_unique<JsonSourceDocument>();
    managers = std::make_unique<JsonSourceDocument>();
    ASSERT_TRUE(level->Parse(levelText.c_str(), levelText.size()));
    ASSERT_TRUE(managers->Parse(managersText.c_str(), managersText.size()));

    const JsonValue& sceneObjects = ObjectsOf(scene->Root());
    const JsonValue& levelObjects = ObjectsOf(level->Root());
    ASSERT_EQ(levelObjects.Size(), sceneObjects.Size());
    for (rapidjson::SizeType i = 0; i < sceneObjects.Size(); i++)
        ExpectHolds(sceneObjects[i], levelObjects[i], "level0[" + std::to_string(i) + "]");
    // The built files a level references, in the order of its source's externals.
    ASSERT_TRUE(level->Root().IsObject());
    EXPECT_STREQ(level->Root()["externals"][0].GetString(), "globalgamemanagers.assets");
    EXPECT_STREQ(level->Root()["externals"][1].GetString(), "sharedassets0.assets");
    // Every other built file holds its source's objects, the asset files after their preload list.
    const struct
    {
        const char* file;
        const char* source;
        rapidjson::SizeType firstSourced;
    } others[] = {{"level1", "Assets/Scenes/Extra.tessaly", 0},
                  {"sharedassets0.assets", "Assets/Prefabs/Crate.prefab", 1},
                  {"globalgamemanagers.assets", "Assets/Shared.tessaly", 1}};
    for (const auto& other : others)
    {
        std::unique_ptr<JsonSourceDocument> source, built;
        ParseFile(std::string(TESSALY_CONTENT_DIR) + "/" + other.source, source);
        EngineString text;
        ASSERT_TRUE(SerializedFileToJson(Data(other.file).c_str(), text, error)) << error;
        built = std::make_unique<JsonSourceDocument>();
        ASSERT_TRUE(built->Parse(text.c_str(), text.size())) << other.file;
        const JsonValue& objects = ObjectsOf(source->Root());
        const JsonValue& builtObjects = ObjectsOf(built->Root());
        ASSERT_EQ(builtObjects.Size(), objects.Size() + other.firstSourced) << other.file;
        for (rapidjson::SizeType i = 0; i < objects.Size(); i++)
            ExpectHolds(objects[i], builtObjects[i + other.firstSourced],
                        std::string(other.file) + "[" + std::to_string(i) + "]");
    }
    const JsonValue& listed = sources->Root()["managers"];
    ASSERT_EQ(ObjectsOf(managers->Root()).Size(), listed.MemberCount());
    for (const JsonValue& built : ObjectsOf(managers->Root()).GetArray())
    {
        const char* className = built["class"].GetString();
        ASSERT_TRUE(listed.HasMember(className)) << className;
        ExpectHolds(listed[className], built["fields"], className);
    }

    // The JSON form of the built level, its externals named by their sources, builds the same level again.
    const auto copy = [&](const std::string& name)
    {
        EngineString text;
        EXPECT_TRUE(ReadTextFile(text, (std::string(TESSALY_CONTENT_DIR) + "/" + name).c_str())) << name;
        return WriteFile("again/" + name, std::string(text.c_str(), text.size()));
    };
    const std::string again = copy("bundle.json");
    for (const char* name : {"Assets/Shared.tessaly", "Assets/Prefabs/Crate.prefab", "Assets/Scenes/Extra.tessaly"})
        copy(name);
    // Every sound, shader and picture source, as the sources name them.
    for (const char* folder : {"Sounds", "Shaders", "Textures"})
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(TESSALY_CONTENT_DIR) + "/" + folder))
            if (entry.is_regular_file())
                copy(std::filesystem::relative(entry.path(), TESSALY_CONTENT_DIR).string());
    std::string levelSource(levelText.c_str(), levelText.size());
    for (const auto& [built, source] :
         {std::pair<std::string, std::string>{"\"globalgamemanagers.assets\"", "\"Assets/Shared.tessaly\""},
          {"\"sharedassets0.assets\"", "\"Assets/Prefabs/Crate.prefab\""}})
    {
        const size_t at = levelSource.find(built);
        ASSERT_NE(at, std::string::npos) << built;
        levelSource.replace(at, built.size(), source);
    }
    WriteFile("again/Assets/Scenes/Main.tessaly", levelSource);
    ASSERT_TRUE(WriteSampleBundle(again.c_str(), (m_Folder + "/again/Data").c_str(), error)) << error;
    EngineString first, second;
    ASSERT_TRUE(ReadTextFile(first, Data("level0").c_str()));
    ASSERT_TRUE(ReadTextFile(second, (m_Folder + "/again/Data/level0").c_str()));
    EXPECT_EQ(std::string(first.c_str(), first.size()), std::string(second.c_str(), second.size()));
}

// Each script component keeps its own script's layout and names its script in the file's type table.
TEST_F(SampleBundleTest, ComponentsOfTwoScriptsInOneFileReadBackFieldForField)
{
    const std::string sources = WriteSources(R"({"externals": ["Assets/Shared.tessaly"], "managers": {
        "PlayerSettings": {}, "InputManager": {}, "GraphicsSettings": {}, "QualitySettings": {},
        "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {"scenes": ["Assets/A.tessaly"]},
        "PravixManager": {"m_Scripts": [{"m_FileID": 1, "m_PathID": 2}, {"m_FileID": 1, "m_PathID": 3}],
                          "m_AssemblyNames": ["TessalyEngine.dll", "Game.dll"]}}})");
    WriteFile("Assets/Shared.tessaly", R"([
        {"class": "PravixScript", "id": 2, "fields": {"m_Name": "Traveller", "m_ClassName": "Traveller",
         "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
        {"class": "PravixScript", "id": 3, "fields": {"m_Name": "Courier", "m_ClassName": "Courier",
         "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}}])");
    WriteFile("Assets/A.tessaly", R"({"externals": ["Assets/Shared.tessaly"], "objects": [
        {"class": "GameObject", "id": 1, "fields": {"m_Name": "Porter", "m_IsActive": true, "m_Component": [
         {"component": {"m_FileID": 0, "m_PathID": 2}}, {"component": {"m_FileID": 0, "m_PathID": 3}},
         {"component": {"m_FileID": 0, "m_PathID": 4}}, {"component": {"m_FileID": 0, "m_PathID": 5}}]}},
        {"class": "Transform", "id": 2, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}}},
        {"class": "PravixBehaviour", "id": 3, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
         "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 2}, "speed": 2.5, "additiveScene": "Far"}},
        {"class": "PravixBehaviour", "id": 4, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
         "m_Enabled": false, "m_Script": {"m_FileID": 1, "m_PathID": 3}, "destination": "Harbour", "parcels": 7}},
        {"class": "PravixBehaviour", "id": 5, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
         "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 2}, "speed": -1, "additiveScene": "Near"}}]})");
    std::string error;
    ASSERT_TRUE(WriteSampleBundle(sources.c_str(), m_Data.c_str(), error)) << error;

    std::unique_ptr<JsonSourceDocument> scene;
    ParseFile(m_Folder + "/Assets/A.tessaly", scene);
    EngineString text;
    ASSERT_TRUE(SerializedFileToJson(Data("level0").c_str(), text, error)) << error;
    JsonSourceDocument level;
    ASSERT_TRUE(level.Parse(text.c_str(), text.size()));
    const JsonValue& expected = ObjectsOf(scene->Root());
    const JsonValue& built = ObjectsOf(level.Root());
    ASSERT_EQ(built.Size(), expected.Size());
    for (rapidjson::SizeType i = 0; i < expected.Size(); i++)
        ExpectHolds(expected[i], built[i], "level0[" + std::to_string(i) + "]");

    // Two script types, one per script, each naming its script.
    SerializedFile* file = new SerializedFile();
    ASSERT_EQ(file->InitializeRead(Data("level0").c_str(), PersistentManager::kCacheSize, 0, 0, -1), 0);
    const struct
    {
        int64_t component;
        int64_t script;
    } components[] = {{3, 2}, {4, 3}, {5, 2}};
    for (const auto& c : components)
    {
        int32_t classID = 0;
        SerializedObjectIdentifier script;
        MemLabel label = kMemBaseObject;
        ASSERT_TRUE(file->GetObjectInfo(c.component, classID, script, label)) << c.component;
        EXPECT_EQ(script.serializedFileIndex, 1) << c.component;
        EXPECT_EQ(script.localIdentifierInFile, c.script) << c.component;
    }
    size_t scriptTypes = 0;
    for (const SerializedType& type : file->GetTypes())
        scriptTypes += type.persistentClassID == PravixBehaviour::GetStaticTypeRecord()->classID ? 1 : 0;
    EXPECT_EQ(scriptTypes, 2u);
    file->Release();

    // Rewritten in the other byte order, the file still holds each component with its own script's fields.
    SerializedFileWriter::Options bigEndian;
    bigEndian.bigEndian = true;
    const std::string relaid = m_Folder + "/level0-big-endian";
    size_t written = 0;
    ASSERT_TRUE(RelayoutSerializedFile(Data("level0").c_str(), relaid.c_str(), bigEndian, written, error)) << error;
    EngineString relaidText;
    ASSERT_TRUE(SerializedFileToJson(relaid.c_str(), relaidText, error)) << error;
    EXPECT_EQ(std::string(relaidText.c_str(), relaidText.size()), std::string(text.c_str(), text.size()));
}

// The global assets may name the built-in resources among their externals, as scenes do, and reach the font
// the engine makes there; the written file lists them as its external.
TEST_F(SampleBundleTest, TheGlobalAssetsReferenceTheBuiltinResourcesTheirExternalsName)
{
    const std::string sources = WriteSources(R"({"externals": ["Assets/Shared.tessaly"], "managers": {
        "PlayerSettings": {}, "InputManager": {}, "GraphicsSettings": {}, "QualitySettings": {},
        "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {"scenes": ["Assets/A.tessaly"]}}})");
    WriteFile("Assets/Shared.tessaly", R"({"externals": ["Library/tessaly default resources"], "objects": [
        {"class": "GUIText", "id": 2, "fields": {"m_Material": {"m_FileID": 1, "m_PathID": 10100}}}]})");
    WriteFile("Assets/A.tessaly", "[]");
    std::string error;
    ASSERT_TRUE(WriteSampleBundle(sources.c_str(), m_Data.c_str(), error)) << error;
    EngineString text;
    ASSERT_TRUE(SerializedFileToJson(Data("globalgamemanagers.assets").c_str(), text, error)) << error;
    JsonSourceDocument built;
    ASSERT_TRUE(built.Parse(text.c_str(), text.size()));
    ASSERT_TRUE(built.Root().IsObject()) << text.c_str();
    ASSERT_EQ(built.Root()["externals"].Size(), 1u);
    EXPECT_STREQ(built.Root()["externals"][0].GetString(), "Library/tessaly default resources");
    const JsonValue& objects = ObjectsOf(built.Root());
    ASSERT_EQ(objects.Size(), 2u);
    const JsonValue& material = objects[1]["fields"]["m_Material"];
    EXPECT_EQ(material["m_FileID"].GetInt(), 1);
    EXPECT_EQ(material["m_PathID"].GetInt64(), 10100);
}

namespace
{
// Sources with one mistake each, and the message that names it.
const std::string kMistakeCore = R"("InputManager": {}, "GraphicsSettings": {}, "QualitySettings": {},
                            "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {"scenes": ["Assets/A.tessaly"]})";
const std::string kMistakeManagers = R"({"managers": {"PlayerSettings": {}, )" + kMistakeCore + "}}";
const std::string kMistakeGlobal =
    R"({"externals": ["Assets/B.tessaly"], "managers": {"PlayerSettings": {}, )" + kMistakeCore + "}}";
const std::string kMistakeScripted = R"({"managers": {"PlayerSettings": {}, "PravixManager": {"m_AssemblyNames":
                                ["TessalyEngine.dll", "Game.dll"]}, )" +
                                     kMistakeCore + "}}";

struct SourceMistake
{
    std::string sources;
    std::string scene;
    const char* message;
    // Another source beside the scene, "Assets/B.tessaly".
    std::string other = "";
};

const SourceMistake kSourceMistakes[] = {
    {"{", "", "sources.json:1: Missing a name for object member"},
    {"{\n  \"managers\": {\n    \"PlayerSettings\": {},\n  ,\n}", "",
     "sources.json:4: Missing a name for object member"},
    {R"({"scenes": []})", "", "must be an object with a \"managers\" object"},
    {R"({"managers": {"PlayerSettings": {}, "CameraManager": {}, )" + kMistakeCore + "}}", "",
     "\"CameraManager\" is not a global manager"},
    {"{\"managers\": {\n\"PlayerSettings\": {\"productNmae\": \"x\"}, " + kMistakeCore + "}}", "[]",
     "sources.json:2: object 1 (PlayerSettings): \"productNmae\" is not a field of PlayerSettings"},
    {R"({"managers": {"PlayerSettings": {"defaultScreenOrientation": "4"}, )" + kMistakeCore + "}}", "[]",
     "\"defaultScreenOrientation\" must be an integer from -2147483648 to 2147483647"},
    {R"({"managers": {"InputManager": {"m_Axes": [{"nmae": "x"}]}, "PlayerSettings": {}, "GraphicsSettings": {},
         "QualitySettings": {}, "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {"scenes": ["Assets/A.tessaly"]}}})",
     "[]", "\"m_Axes[0].nmae\" is not a field of InputAxis"},
    {R"({"managers": {"InputManager": {}, "GraphicsSettings": {}}})", "", "must list \"PlayerSettings\""},
    {R"({"managers": {"PlayerSettings": {}, "PlayerSettings": {}, )" + kMistakeCore + "}}", "[]",
     "\"PlayerSettings\" is listed twice"},
    {R"({"managers": {"PlayerSettings": {}, "InputManager": {}, "GraphicsSettings": {}, "QualitySettings": {},
         "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {}}})",
     "", "at least one scene"},
    {kMistakeManagers, "", "Could not read '"},
    {kMistakeManagers, "[\n{\"class\": \"GameObject\", \"id\": 1,\n", "A.tessaly:3: Missing a name for object member"},
    {kMistakeManagers, "{}", "A.tessaly:1: a source object needs its \"objects\""},
    {kMistakeManagers, R"({"objects": {}})", "A.tessaly:1: the objects must be an array"},
    {kMistakeManagers, R"({"objects": [], "extern": []})", "unknown key \"extern\" of a source"},
    {kMistakeManagers, R"([{"class": "NoSuchClass", "id": 1}])",
     "\"NoSuchClass\" is not a class this build can create"},
    {kMistakeManagers, R"([{"class": "GameObject", "id": 0}])", "the object's \"id\" must be a local id above 0"},
    {kMistakeManagers, R"([{"class": "GameObject", "id": 1}, {"class": "Transform", "id": 1}])",
     "two objects have the id 1"},
    {kMistakeManagers, R"([{"class": "GameObject", "id": 1, "name": "x"}])", "unknown key \"name\" of an object"},
    {kMistakeManagers, "[{\"class\": \"Transform\", \"id\": 2, \"fields\": {\n\"m_LocalPosition\": {\"x\": \"1\"}}}]",
     "A.tessaly:2: object 2 (Transform): \"m_LocalPosition.x\" must be a number"},
    {kMistakeManagers,
     "[{\"class\": \"Transform\", \"id\": 2, \"fields\": {\n\"m_Father\": {\"m_FileID\": 0, \"m_PathID\": 9}}}]",
     "A.tessaly:2: object 2 (Transform): \"m_Father\" names object 9, which "},
    {kMistakeManagers, R"([{"class": "GameObject", "id": 1}, {"class": "Transform", "id": 2, "fields":
                   {"m_Father": {"m_FileID": 0, "m_PathID": 1}}}])",
     "\"m_Father\" names object 1 (GameObject), which is not a Transform"},
    {kMistakeManagers, R"([{"class": "Transform", "id": 2, "fields": {"m_Father": {"m_FileID": 1, "m_PathID": 2}}}])",
     "\"m_Father\" names file 1, which is not in the list of 0 \"externals\""},
    // References into another source: by the file's place in "externals" and the object's local id.
    {kMistakeManagers,
     "{\"externals\": [\"Assets/B.tessaly\"], \"objects\": [{\"class\": \"Transform\", \"id\": 2, \"fields\": {\n"
     "\"m_Father\": {\"m_FileID\": 1, \"m_PathID\": 9}}}]}",
     "A.tessaly:2: object 2 (Transform): \"m_Father\" names object 9, which ", R"([{"class": "Transform", "id": 8}])"},
    {kMistakeManagers,
     R"({"externals": ["Assets/B.tessaly"], "objects": [{"class": "Transform", "id": 2, "fields":
         {"m_Father": {"m_FileID": 1, "m_PathID": 9}}}]})",
     "Assets/B.tessaly does not have", R"([{"class": "Transform", "id": 8}])"},
    {kMistakeManagers,
     R"({"externals": ["Assets/B.tessaly"], "objects": [{"class": "Transform", "id": 2, "fields":
         {"m_Father": {"m_FileID": 1, "m_PathID": 2}}}]})",
     "names object 2 (GameObject) of ", R"([{"class": "GameObject", "id": 2}])"},
    {kMistakeManagers, R"({"externals": ["Assets/B.tessaly", "Assets/C.tessaly"], "objects": []})",
     "a scene's externals name one asset source", "[]"},
    // The built-in resources hold the font the engine makes itself, and only what the engine's table gives.
    {kMistakeManagers, R"({"externals": ["Library/tessaly default resources"], "objects": [{"class": "Transform",
         "id": 2, "fields": {"m_Father": {"m_FileID": 1, "m_PathID": 10102}}}]})",
     "names object 10102 (Font) of Library/tessaly default resources, which is not a Transform"},
    {kMistakeManagers, R"({"externals": ["Library/tessaly default resources"], "objects": [{"class": "Transform",
         "id": 2, "fields": {"m_Father": {"m_FileID": 1, "m_PathID": 10104}}}]})",
     "names object 10104, which Library/tessaly default resources does not have"},
    {kMistakeManagers, R"({"externals": ["Assets/B.tessaly"], "objects": []})", "the local id 1 of an asset file",
     R"([{"class": "GameObject", "id": 1}])"},
    // The kMistakeGlobal assets reach only the built-in resources, and their references there are typed.
    {kMistakeGlobal, "[]", "B.tessaly: the external \"Assets/A.tessaly\" is not a source this file can reference",
     R"({"externals": ["Assets/A.tessaly"], "objects": []})"},
    {kMistakeGlobal, "[]",
     "B.tessaly:2: object 2 (GUIText): \"m_Material\" names object 10102 (Font) of Library/tessaly default "
     "resources, which is not a Material",
     "{\"externals\": [\"Library/tessaly default resources\"], \"objects\": [{\"class\": \"GUIText\", "
     "\"id\": 2, \"fields\": {\n\"m_Material\": {\"m_FileID\": 1, \"m_PathID\": 10102}}}]}"},
    // A script component's fields are its script's, typed as its class declares them.
    {kMistakeScripted,
     R"({"externals": ["Assets/B.tessaly"], "objects": [{"class": "PravixBehaviour", "id": 1, "fields":
         {"m_Script": {"m_FileID": 1, "m_PathID": 2}, "speed": 2}}]})",
     "object 1 (PravixBehaviour): the script class \"Game.Missing\" is not in the managed assembly \"Game.dll\"",
     R"([{"class": "PravixScript", "id": 2, "fields": {"m_ClassName": "Missing", "m_Namespace": "Game",
          "m_AssemblyName": "Game.dll"}}])"},
    {kMistakeScripted,
     R"({"externals": ["Assets/B.tessaly"], "objects": [{"class": "PravixBehaviour", "id": 1, "fields":
         {"m_Script": {"m_FileID": 1, "m_PathID": 2}, "speed": "fast"}}]})",
     "object 1 (PravixBehaviour): \"speed\" must be a number",
     R"([{"class": "PravixScript", "id": 2, "fields": {"m_ClassName": "Traveller", "m_Namespace": "Game",
          "m_AssemblyName": "Game.dll"}}])"},
    {kMistakeScripted,
     R"({"externals": ["Assets/B.tessaly"], "objects": [{"class": "PravixBehaviour", "id": 1, "fields":
         {"m_Script": {"m_FileID": 1, "m_PathID": 2}}}]})",
     "the script class \"TessalyEngine.Transform\" is not a class of script components",
     R"([{"class": "PravixScript", "id": 2, "fields": {"m_ClassName": "Transform", "m_Namespace": "TessalyEngine",
          "m_AssemblyName": "TessalyEngine.dll"}}])"},
    // Scripts are loaded with the kMistakeManagers: a scene's own asset source cannot hold them.
    {kMistakeScripted,
     R"({"externals": ["Assets/B.tessaly"], "objects": [{"class": "PravixBehaviour", "id": 1, "fields":
         {"m_Script": {"m_FileID": 1, "m_PathID": 2}}}]})",
     "A.tessaly:2: object 1 (PravixBehaviour): its \"m_Script\" is not a script the scripting manager lists",
     R"([{"class": "PravixScript", "id": 2, "fields": {"m_ClassName": "Traveller", "m_Namespace": "Game",
          "m_AssemblyName": "Game.dll"}}])"},
    {kMistakeScripted, R"([{"class": "PravixBehaviour", "id": 1, "fields": {"speed": 2}}])",
     "\"speed\" is not a field of PravixBehaviour"},
    // The kMistakeManagers reference the built-in resources after the kMistakeGlobal assets; those hold only the
    // built-in shaders the content folder has (here none).
    {R"({"externals": ["Library/tessaly default resources", "Assets/B.tessaly"], "managers": {"PlayerSettings": {},
         )" +
         kMistakeCore + "}}",
     "[]", "and after it, for the managers, at most the built-in resources", "[]"},
    {R"({"externals": ["Library/tessaly default resources"], "managers": {"PlayerSettings": {}, "InputManager": {},
         "GraphicsSettings": {"m_DepthNormals": {"m_Shader": {"m_FileID": 1, "m_PathID": 71}}},
         "QualitySettings": {}, "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {"scenes": ["Assets/A.tessaly"]}}})",
     "[]", "names object 71, which Library/tessaly default resources does not have"},
};
} // namespace

TEST_F(SampleBundleTest, MistakesInTheSourcesAreNamed)
{
    for (const SourceMistake& entry : kSourceMistakes)
    {
        if (!entry.scene.empty())
            WriteFile("Assets/A.tessaly", entry.scene);
        if (!entry.other.empty())
            WriteFile("Assets/B.tessaly", entry.other);
        std::string error;
        EXPECT_FALSE(WriteSampleBundle(WriteSources(entry.sources).c_str(), m_Data.c_str(), error))
            << entry.sources << entry.scene;
        EXPECT_NE(error.find(entry.message), std::string::npos) << error;
        // Mistakes found after the first files were laid out write nothing either.
        EXPECT_FALSE(DirectoryExists(m_Data.c_str())) << entry.sources;
        RemovePathRecursively((m_Folder + "/Assets").c_str());
    }
}

// A unit a player taps shows its name from its language's "General" table, the key "unitName" and the unit's
// entry of the "Units" table: an entry without one reads "#missing#" in the box.
TEST_F(SampleBundleTest, EveryEntryOfTheUnitsTableHasTheNameItsBoxShowsInEachLanguage)
{
    const SharedSource shared;
    const JsonValue& objects = shared.objects;
    std::map<std::string, std::string> tables = TextTablesOf(objects);
    for (const char* language : {"en", "af", "ar", "be", "bg", "eu", "fo"})
    {
        SCOPED_TRACE(language);
        const std::string units = tables[std::string(language) + "_Units"];
        const std::string general = tables[std::string(language) + "_General"];
        int entries = 0;
        while (units.find("key=\"unit" + std::to_string(entries) + "\"") != std::string::npos)
        {
            EXPECT_NE(general.find("key=\"unitName" + std::to_string(entries) + "\""), std::string::npos)
                << "unit " << entries;
            entries++;
        }
        EXPECT_GT(entries, 8);
    }
}

// The duel's modifier lines put a stat's label straight after its number ("(+) 300" and "DEF"), and the tables
// trim their values, so a label that must stand apart from the number keeps its blank behind a code the label
// draws as nothing. Read as the language manager reads it and drawn without its codes, each such label starts
// with one blank; the symbol labels ("% hit chance", "x damage") join their number.
TEST_F(SampleBundleTest, EachLanguagesDuelLabelsAfterANumberStandApartFromIt)
{
    const SharedSource shared;
    std::map<std::string, std::string> tables = TextTablesOf(shared.objects);
    for (const char* language : {"en", "af", "ar", "be", "bg", "eu", "fo"})
    {
        const std::string table = tables[std::string(language) + "_Duel"];
        for (const char* key : {"duel_heal_per_turn", "duel_damage_per_turn", "duel_defence", "duel_stat_h"})
        {
            const std::string opening = std::string("<text key=\"") + key + "\">";
            const size_t at = table.find(opening);
            ASSERT_NE(std::string::npos, at) << language << " " << key;
            const size_t from = at + opening.size();
            pravix::String* value = pravix::Str(table.substr(from, table.find('<', from) - from).c_str())->Trim();
            const std::string drawn = Game::KiteText::StripSymbols(value)->ToUTF8();
            EXPECT_TRUE(drawn.size() > 1 && drawn[0] == ' ' && drawn[1] != ' ')
                << language << " " << key << ": '" << drawn << "'";
        }
    }
}

// A raider's dropped item pops out of it with its icon from the atlas the battle registers under the items' atlas's
// name ("Item Icons", the drop list's), and the battle's message names it after the localised drop text.
TEST_F(SampleBundleTest, TheBattleRegistersTheAtlasOfTheDroppedItemsIconsAndEachLanguageNamesTheDrop)
{
    const SharedSource shared;
    const JsonValue& objects = shared.objects;
    std::unique_ptr<JsonSourceDocument> battle;
    const JsonValue& scene =
        ObjectsOf(ParseFile(std::string(TESSALY_CONTENT_DIR) + "/Assets/Scenes/Battle.tessaly", battle)->Root());
    const std::map<int64_t, const JsonValue*> inScene = ObjectsById(scene);
    // A reference of the scene: file 0 is the scene's own, file 1 the shared assets.
    auto referred = [&](const JsonValue* reference)
    {
        const bool own = FindJsonMember(reference, "m_FileID")->GetInt64() == 0;
        return FindJsonMember((own ? inScene : shared.byId).at(PathOf(reference)), "fields");
    };
    // Each registered atlas: its object's name and its pixel size, which the popped icon is snapped to.
    std::map<std::string, double> registered;
    for (const JsonValue& object : scene.GetArray())
    {
        const JsonValue* script = FindJsonMember(FindJsonMember(&object, "fields"), "m_Script");
        if (script == nullptr || !script->IsObject() || FindJsonMember(script, "m_FileID")->GetInt64() != 1 ||
            std::string(FindJsonMember(shared.Fields(PathOf(script)), "m_ClassName")->GetString()) != "AtlasRegistry")
            continue;
        for (const JsonValue& atlas : FindJsonMember(FindJsonMember(&object, "fields"), "atlases")->GetArray())
        {
            const JsonValue* fields = referred(&atlas);
            const JsonValue* owner = FindJsonMember(fields, "m_GameObject");
            // An owner in the same file as the atlas.
            const bool own = FindJsonMember(&atlas, "m_FileID")->GetInt64() == 0;
            const JsonValue* named = FindJsonMember((own ? inScene : shared.byId).at(PathOf(owner)), "fields");
            registered[FindJsonMember(named, "m_Name")->GetString()] = FindJsonMember(fields, "pixelSize")->GetDouble();
        }
    }
    ASSERT_EQ(1u, registered.count("Item Icons"));
    // The battle draws three screen pixels a texel at pixel size 1, as its units are drawn.
    EXPECT_EQ(1.0, registered["Item Icons"]);
    std::map<std::string, std::string> tables = TextTablesOf(objects);
    for (const char* language : {"en", "af", "ar", "be", "bg", "eu", "fo"})
    {
        EXPECT_NE(tables[std::string(language) + "_General"].find("key=\"item_dropped\""), std::string::npos)
            << language;
    }
}

// A turn order entry lays its effect icons out in two rows from its icon row, a new column every two icons 8 points
// apart, 6 points wide, the row at x 25 of the entry's icon column (27 while the entry's unit acts); its badge is a
// 6-point sprite shown at three quarters. Ten icons, the active entry's too, end left of the badge.
TEST_F(SampleBundleTest, TenEffectIconsOfATurnOrderEntryStandClearOfItsBadge)
{
    const SharedSource shared;
    const auto x = [&](int64_t transform)
    { return FindJsonMember(FindJsonMember(shared.Fields(transform), "m_LocalPosition"), "x")->GetDouble(); };
    const double column = x(82006);
    const double badgeLeft = x(9027) - 0.75 * FindJsonMember(shared.Fields(9028), "width")->GetDouble() / 2;
    for (const double row : {25.0, 27.0})
        for (int n = 0; n < 10; n++)
            EXPECT_LT(column + row + 8 * (n / 2) + 3, badgeLeft) << "icon " << n << " of a row at " << row;
}

// The ally reactions, the afflicting counter and a member's fall show their feed lines by these keys of the
// "General" table, in the player's language; a missing one would show its "#missing#" text on the battle screen.
TEST_F(SampleBundleTest, EachLanguageHasTheFeedLinesOfReactionsAndFalls)
{
    const SharedSource shared;
    const JsonValue& objects = shared.objects;
    std::map<std::string, std::string> tables = TextTablesOf(objects);
    for (const char* language : {"en", "af", "ar", "be", "bg", "eu", "fo"})
        for (const char* key : {"ally_rally", "ally_mend", "reactive_afflict", "fallPenalty"})
            EXPECT_NE(tables[std::string(language) + "_General"].find("key=\"" + std::string(key) + "\""),
                      std::string::npos)
                << language << " " << key;
}

// A pop-up asks its question over the screen it opens on: the backdrop under its text (its widest sprite) is opaque,
// so that no row of that screen reads through it.
TEST_F(SampleBundleTest, EveryPopUpsBackdropHidesTheScreenBeneath)
{
    const SharedSource shared;
    const JsonValue& objects = shared.objects;
    int popUps = 0;
    for (const JsonValue& object : objects.GetArray())
    {
        const JsonValue* name = FindJsonMember(FindJsonMember(&object, "fields"), "m_Name");
        if (std::string(FindJsonMember(&object, "class")->GetString()) != "GameObject" || name == nullptr ||
            (std::string(name->GetString()) != "Popup Dialog" &&
             std::string(name->GetString()).find(" Popup") == std::string::npos))
            continue;
        SCOPED_TRACE(name->GetString());
        // The sprites of the pop-up's tree, the widest the backdrop.
        double widest = 0;
        double alpha = -1;
        std::vector<int64_t> gameObjects = {FindJsonMember(&object, "id")->GetInt64()};
        while (!gameObjects.empty())
        {
            const JsonValue* fields = shared.Fields(gameObjects.back());
            gameObjects.pop_back();
            for (const JsonValue& component : FindJsonMember(fields, "m_Component")->GetArray())
            {
                const JsonValue* part = shared.Fields(PathOf(FindJsonMember(&component, "component")));
                if (const JsonValue* children = FindJsonMember(part, "m_Children"))
                    for (const JsonValue& child : children->GetArray())
                        gameObjects.push_back(PathOf(FindJsonMember(shared.Fields(PathOf(&child)), "m_GameObject")));
                const JsonValue* colour = FindJsonMember(part, "color");
                const JsonValue* width = FindJsonMember(part, "width");
                const JsonValue* height = FindJsonMember(part, "height");
                if (colour == nullptr || width == nullptr || height == nullptr || !FindJsonMember(part, "spriteName"))
                    continue;
                const double area = width->GetDouble() * height->GetDouble();
                if (area > widest)
                {
                    widest = area;
                    alpha = FindJsonMember(colour, "a")->GetDouble();
                }
            }
        }
        // A pop-up of text alone ("Text Popup") has no backdrop.
        if (widest == 0)
            continue;
        popUps++;
        EXPECT_EQ(1.0, alpha);
    }
    EXPECT_EQ(3, popUps) << "the dialog, the notice and the camera's pop-up";
}

// Each action and item of the content names its icon on the sheet that draws it: the action bar's slots and markers
// draw from "Action Icons", the items' rows and slots from "Item Icons" (or the team's atlas of the same sheet), the
// fighter's parts from its pieces' sheet. A name the sheet lacks leaves an empty slot where the icon should be.
TEST_F(SampleBundleTest, EveryIconAnActionOrItemNamesIsOnTheSheetThatDrawsIt)
{
    const SharedSource shared;
    const JsonValue& objects = shared.objects;
    std::map<std::string, std::set<std::string>> sheets;
    for (const JsonValue& object : objects.GetArray())
    {
        const JsonValue* fields = FindJsonMember(&object, "fields");
        if (const JsonValue* sprites = FindJsonMember(fields, "spriteList"))
        {
            const std::string sheet =
                FindJsonMember(shared.Fields(PathOf(FindJsonMember(fields, "m_GameObject"))), "m_Name")->GetString();
            for (const JsonValue& sprite : sprites->GetArray())
                sheets[sheet].insert(FindJsonMember(&sprite, "name")->GetString());
        }
    }
    auto sheetOf = [](const std::string& kind) -> std::string
    {
        const std::string action = "Action";
        if (kind.size() > action.size() && kind.compare(kind.size() - action.size(), action.size(), action) == 0)
            return "Action Icons";
        if (kind == "GameItem" || kind == "MemberItem" || kind == "CraftRecipe")
            return "Item Icons";
        return kind == "FighterItem" ? "Pieces00" : "";
    };
    std::set<std::string> kinds;
    for (const JsonValue& object : objects.GetArray())
    {
        const JsonValue* fields = FindJsonMember(&object, "fields");
        const JsonValue* icon = FindJsonMember(fields, "iconName");
        if (icon == nullptr || !icon->IsString() || icon->GetStringLength() == 0)
            continue;
        const std::string kind =
            FindJsonMember(shared.Fields(PathOf(FindJsonMember(fields, "m_Script"))), "m_ClassName")->GetString();
        const std::string sheet = sheetOf(kind);
        EXPECT_EQ(1u, sheets[sheet].count(icon->GetString()))
            << kind << " " << FindJsonMember(&object, "id")->GetInt64() << " names \"" << icon->GetString()
            << "\", which the sheet \"" << sheet << "\" lacks";
        kinds.insert(sheet);
    }
    EXPECT_EQ((std::set<std::string>{"Action Icons", "Item Icons", "Pieces00"}), kinds);
}

// The summons and the boss's change load a listed kind by its name from the resources ("units/" and the name in
// lower case); the table is read up to its first missing entry, so the kinds the actions take by number, the lancer
// (22) and the witch (89) the heralds call, the herald (38) the warlord's levy calls, the warden (46) a wounded herald
// calls and the caller (58) the warden calls, the scattered unit (67), the sentinel (70) a wounded lancer calls, the
// boss's second form (96), the hexlord (97) a wounded sentinel calls, the bogling (98) the hexlord calls, the wisp
// (113) its horde and quake bring, and the corsair (114) the Sea Keep's beacon calls and its guard (115), must sit
// behind an unbroken run of kinds the bundle has.
TEST_F(SampleBundleTest, EveryKindOfTheUnitsTableUpToTheBossFormsIsAUnitTheBundleHolds)
{
    const SharedSource shared;
    const JsonValue& objects = shared.objects;
    const std::string units = TextTablesOf(objects)["eu_Units"];
    EngineString read;
    ASSERT_TRUE(ReadTextFile(read, kContentSources.c_str()));
    const std::string resources(read.c_str(), read.size());
    std::map<int, std::string> kinds;
    for (int entry = 0;; entry++)
    {
        const std::string key = "<text key=\"unit" + std::to_string(entry) + "\">";
        const size_t at = units.find(key);
        if (at == std::string::npos)
            break;
        std::string kind = units.substr(at + key.size(), units.find('<', at + key.size()) - at - key.size());
        for (char& c : kind)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(resources.find("\"first\": \"units/" + kind + "\""), std::string::npos) << "unit " << entry;
        kinds[entry] = kind;
    }
    EXPECT_EQ("lancer", kinds[22]);
    EXPECT_EQ("herald", kinds[38]);
    EXPECT_EQ("warden", kinds[46]);
    EXPECT_EQ("caller", kinds[58]);
    EXPECT_EQ("skulker", kinds[67]);
    EXPECT_EQ("sentinel", kinds[70]);
    EXPECT_EQ("witch", kinds[89]);
    EXPECT_EQ("tyrant", kinds[96]);
    EXPECT_EQ("hexlord", kinds[97]);
    EXPECT_EQ("bogling", kinds[98]);
    EXPECT_EQ("wisp", kinds[113]);
    EXPECT_EQ("escorted corsair", kinds[114]);
    EXPECT_EQ("corsair guard", kinds[115]);
}

// The ending's and the title's parade copies one untinted picture with another atlas each, so its marchers are
// drawn in their frames' own colours: a member's frames that only the battle's tint colours (its white knights)
// would march white. Each frame of a "Parade" atlas is mostly coloured texels, as the goblins' are.
TEST_F(SampleBundleTest, TheParadesMarchersAreDrawnInColourWithoutATint)
{
    const SharedSource shared;
    int atlases = 0;
    for (const JsonValue& object : shared.objects.GetArray())
    {
        const JsonValue* fields = FindJsonMember(&object, "fields");
        const JsonValue* name = FindJsonMember(fields, "m_Name");
        if (std::string(FindJsonMember(&object, "class")->GetString()) != "GameObject" || name == nullptr ||
            std::string(name->GetString()).rfind("Parade ", 0) != 0)
            continue;
        atlases++;
        const JsonValue* components = FindJsonMember(fields, "m_Component");
        const JsonValue* atlas = shared.Fields(PathOf(FindJsonMember(&components->GetArray()[1], "component")));
        const JsonValue* material = shared.Fields(PathOf(FindJsonMember(atlas, "material")));
        const JsonValue* texEnv = FindJsonMember(
            &FindJsonMember(FindJsonMember(material, "m_SavedProperties"), "m_TexEnvs")->GetArray()[0], "second");
        const int64_t textureId = PathOf(FindJsonMember(texEnv, "m_Texture"));
        const std::string source = FindJsonMember(shared.byId.at(textureId), "source")->GetString();
        PngImage image;
        std::string error;
        ASSERT_TRUE(DecodePngFile((std::string(TESSALY_CONTENT_DIR) + "/" + source).c_str(), 2048, image, error))
            << error;
        for (const JsonValue& sprite : FindJsonMember(atlas, "spriteList")->GetArray())
        {
            const int64_t left = FindJsonMember(&sprite, "x")->GetInt64();
            const int64_t top = FindJsonMember(&sprite, "y")->GetInt64();
            int opaque = 0;
            int coloured = 0;
            for (int64_t y = top; y < top + FindJsonMember(&sprite, "height")->GetInt64(); y++)
            {
                for (int64_t x = left; x < left + FindJsonMember(&sprite, "width")->GetInt64(); x++)
                {
                    // The decoded rows run bottom first; the sprite list counts from the top.
                    const uint8_t* texel =
                        &image.rgba[static_cast<size_t>(((image.height - 1 - y) * image.width + x) * 4)];
                    if (texel[3] == 0)
                        continue;
                    opaque++;
                    if (std::max({texel[0], texel[1], texel[2]}) - std::min({texel[0], texel[1], texel[2]}) >= 16)
                        coloured++;
                }
            }
            EXPECT_GT(coloured * 2, opaque) << name->GetString() << " " << FindJsonMember(&sprite, "name")->GetString();
        }
    }
    EXPECT_EQ(7, atlases) << "the five members and the two goblins";
}

// The units' sheet: no two frames overlap or leave the sheet (a frame would draw a neighbour's texels), each member
// look holds every strike and heal the party's items play with the frames its action waits for (without them the
// wait runs to the view's limit), and the effects the foes' actions spawn by name have frames.
TEST_F(SampleBundleTest, TheUnitsSheetHoldsTheMembersStrikesAndTheFoesEffectsWithoutOverlaps)
{
    const SharedSource shared;
    const JsonValue& objects = shared.objects;
    const JsonValue* sprites = FindJsonMember(FindJsonMember(ObjectsById(objects).at(3712), "fields"), "spriteList");
    ASSERT_NE(nullptr, sprites);
    struct Frame
    {
        int64_t x, y, width, height;
    };
    std::map<std::string, Frame> frames;
    for (const JsonValue& sprite : sprites->GetArray())
    {
        frames[FindJsonMember(&sprite, "name")->GetString()] = {
            FindJsonMember(&sprite, "x")->GetInt64(), FindJsonMember(&sprite, "y")->GetInt64(),
            FindJsonMember(&sprite, "width")->GetInt64(), FindJsonMember(&sprite, "height")->GetInt64()};
    }
    EngineString png;
    ASSERT_TRUE(ReadTextFile(png, (std::string(TESSALY_CONTENT_DIR) + "/Textures/Battle/BattleSprites.png").c_str()));
    ASSERT_GE(png.size(), 24u);
    // The header's width and height, big-endian after the signature and the header's length and type.
    auto word = [&](size_t at)
    {
        int64_t value = 0;
        for (size_t i = 0; i < 4; i++)
            value = value * 256 + static_cast<unsigned char>(png[at + i]);
        return value;
    };
    const int64_t sheetWidth = word(16);
    const int64_t sheetHeight = word(20);
    std::vector<std::pair<std::string, Frame>> distinct;
    for (const auto& [name, frame] : frames)
    {
        EXPECT_TRUE(frame.x >= 0 && frame.y >= 0 && frame.x + frame.width <= sheetWidth &&
                    frame.y + frame.height <= sheetHeight)
            << name;
        bool same = false;
        for (const auto& [other, seen] : distinct)
        {
            if (seen.x == frame.x && seen.y == frame.y && seen.width == frame.width && seen.height == frame.height)
                same = true;
            else
                EXPECT_FALSE(frame.x < seen.x + seen.width && seen.x < frame.x + frame.width &&
                             frame.y < seen.y + seen.height && seen.y < frame.y + frame.height)
                    << name << " overlaps " << other;
        }
        if (!same)
            distinct.emplace_back(name, frame);
    }
    // Each animation and the frames it needs: one past the frame its action waits for.
    const std::pair<const char*, int> strikes[] = {
        {"jab", 8},          {"lunge_strike", 6}, {"lunge_shove", 7},    {"double_beat", 10},
        {"action", 14},      {"strike", 9},       {"targeted_push", 13}, {"cleave_swing", 1},
        {"marked_sweep", 8}, {"skill_pose", 7},   {"spread_mend", 1},    {"soothe", 8},
        {"sacrifice", 10},   {"sparkle", 5},      {"finish", 1},         {"attack", 1}};
    for (const char* look : {"look00-vanguard", "look00-scout", "look00-sage", "look00-warden", "look00-tinker",
                             "member-fighter", "overlay0"})
    {
        for (const auto& [animation, count] : strikes)
        {
            char last[64];
            std::snprintf(last, sizeof last, "%s_%s_%02d", look, animation, count - 1);
            EXPECT_EQ(1u, frames.count(last)) << last;
        }
    }
    for (const char* effect :
         {"engulf", "cleave_impact", "blast", "area_blast", "volley", "crush", "hook", "drag_hook", "quake_effect_1",
          "quake_effect_3", "crack_1", "crack_3", "scatter_cast", "brief_mend_glow", "heavy_hurt"})
        EXPECT_EQ(1u, frames.count(std::string("fx_") + effect + "_00")) << effect;
}
} // namespace
