#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Platform/Pravix/SystemType.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "managed/engine/tests/support/ScriptFieldWalk.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

namespace
{
using TessalyEngine::testsupport::OwnSerializedFieldNames;
using TessalyEngine::testsupport::ScriptFieldWalk;
using TessalyEngine::testsupport::SplitFieldNames;
using TessalyEngine::testsupport::WalkScriptFields;
using Names = std::vector<std::string>;

struct SerializedCase
{
    const char* className;
    const char* fields; // separated by spaces
};

// Each game class's stored fields in their order, after its base's: every class of the game's that stores
// fields of its own. A field left out of its class's declarations, no longer serialized or moved is missing
// here.
const SerializedCase kSerializedCases[] = {
    {"Game.ActionColorPlayer", "BodyRenderer"},
    {"Game.ActionCountRule", "target"},
    {"Game.ActionJoinManager", "PlayerTemplate SpawnPoints JoinedPlayers"},
    {"Game.ActionPayload", "amount source countsForGoal sharedCredit"},
    {"Game.ActionResolver", "maxHealth health defence evasion detectable group damageTaken immovable noDrop"},
    {"Game.ActionScriptBase",
     "alternateValue equipped unlockLevel stats chargeCost sourceItem iconName charge cooldownTurns cooldown owner "
     "hiddenFromBar barOrder hasNote canBeDodged canCritical canBeCountered targetMode range actionState autoTarget "
     "moveAndAct free actionKind startsUncharged"},
    {"Game.ActionUseCountRule", "subject target count actionName"},
    {"Game.ActorDefinition", "defaultName stats cost hidden level atlas spriteName"},
    {"Game.ActorScene", "actors spawned startPoints standPoints exitPoints"},
    {"Game.ActorSceneWithProp", "spotA spotB prop"},
    {"Game.AdvanceController", "advanceRequested skipRequested currentText"},
    {"Game.AfflictAction", "effectFactor"},
    {"Game.AfflictStrikeAction", "power effectTurns effectValue"},
    {"Game.AfflictingSweepAction", "damageFactor knockbackCells effectTurns effectParam"},
    {"Game.AiActionWeight", "action weight"},
    {"Game.AlphaPulse", "alphaA alphaB period"},
    {"Game.AmbushSummonAction", "summonKinds"},
    {"Game.AnimationWrapSetter", "clipName"},
    {"Game.ArcSweepAction", "damageFactor knockbackCells"},
    {"Game.AreaAfflictAction", "knockbackCells power effectTurns effectValue"},
    {"Game.AreaFactorAfflictAction", "knockbackCells power effectFactor effectTurns"},
    {"Game.AreaKnockbackAction", "knockbackCells power"},
    {"Game.AreaSurgeAction", "effectAmount effectTurns"},
    {"Game.ArmourBreakEffect", "defenceRemoved"},
    {"Game.AspectOffset", "offsetAt4by3 offsetAt16by9 subtract"},
    {"Game.AspectWidthScaler", "narrowFactor wideFactor"},
    {"Game.AtlasRegistry", "atlases"},
    {"Game.AttackBoostEffect", "factor"},
    {"Game.BarrageAction", "power"},
    {"Game.BashStrikeAction", "damageFactor"},
    {"Game.BasicStrikeAction", "power"},
    {"Game.BatterStrikeAction", "knockbackCells damageFactor"},
    {"Game.BattleResultPanel", "value"},
    {"Game.BindingsSample", "renderer savedBindings"},
    {"Game.BoardHazardOverlay", "piece1 piece2 piece3 piece4 piece5 piece6 hiddenOnStop"},
    {"Game.BoardLayout",
     "positions cells backdrop foreground width height propObjects specialPoints boardObjects spawnPoints"},
    {"Game.BoardMap", "background animatedPart introPlayed nameSuffix animSprite animPlayer frontLayer backLayer "
                      "frontLayerObjects cellContainer blockedCells cellCoords cells routes markers columns rows"},
    {"Game.BoardObject", "gridPosition animatedPart"},
    {"Game.BoardSwitch", "sprite frames stepSeconds blinkSeconds state"},
    {"Game.BoardTriggerZone", "centre group animationPrefix framesPerSecond loop triggerReaction reactionId"},
    {"Game.BonusLungeStrikeAction", "damageFactor"},
    {"Game.BootLoader", "logo fullScreenDone"},
    {"Game.BossState", "anchorPoints anchorIndex summonCount"},
    {"Game.BreakableTarget", "basePosition offset snapPending sprite gaugeReward gridPosition info"},
    {"Game.BriefAfflictAction", "effectTurns effectFactor"},
    {"Game.BriefSelfEffectAction", "firstFactor secondFactor"},
    {"Game.BriefSelfEmpowerAction", "power"},
    {"Game.BriefSelfMendAction", "healFactor"},
    {"Game.BriskStrikeAction", "damageFactor"},
    {"Game.BriskTendAction", "summonedHealFraction otherHealFraction"},
    {"Game.BurstStrikeAction", "damageFactor"},
    {"Game.CallPackAction", "packSize packContentIndex"},
    {"Game.CameraController", "viewCamera viewRoot mode followIndex"},
    {"Game.CameraDrift", "value"},
    {"Game.CampaignStage", "index entries extras slotFlag"},
    {"Game.ChargeReleaseAction", "power knockbackCells chargeValue"},
    {"Game.ChargeStrikeAction", "power chargeValue savedWeight"},
    {"Game.ChargeThroughAction", "chargeRange damageFactor"},
    {"Game.ChoiceMenu", "items index stickLatch descriptionLabel cameraFilter"},
    {"Game.CleaveSweepAction", "damageFactor knockbackCells"},
    {"Game.ClipByListCount", "source baseHeight rowHeight panel"},
    {"Game.CloseSummonAction", "summonCount summonIndex"},
    {"Game.CollectByRoundRule", "subject limit"},
    {"Game.CollectCountRule", "target subject count"},
    {"Game.ConditionRule", "key reward completed achievable closed"},
    {"Game.ConfiguredSelfEffectAction", "effectTurns effectSettings"},
    {"Game.ContentEntry",
     "numberA flagA flagB namePart isEnabled optionalText keyPrefix nextEntryName sceneNameA subEntryCount "
     "subEntryKinds gaugeThreshold gaugeMax roundGoals shareRadiusBase numberB extraText sheet4Text flagC sceneNameB "
     "title description thirdText pairFlag1 pairFlag2 slotOrder introObject scenePrefab musicName boardName thresholds "
     "spawnRules stageId rewardValue stageResultFlag fixedDrops infoText excludedMembers portraitName opponentName "
     "opponentHidden special"},
    {"Game.ContentListProbe", "entries hideWhenDone"},
    {"Game.ControllerTester", "meshRenderer homeX homeY depth"},
    {"Game.CountdownMarker", "numberLabel targetRound pulseObject"},
    {"Game.CounterARule", "target"},
    {"Game.CounterBRule", "target"},
    {"Game.CraftIngredient", "itemName count"},
    {"Game.CraftRecipe", "kind requiredSlot productName ingredients upgradeValue text iconName derivedOnly"},
    {"Game.CrushingImpactAction", "damageFactor"},
    {"Game.CrushingStrikeAction", "power"},
    {"Game.DamageAuraEffect", "factor"},
    {"Game.DamageOverTimeEffect", "damagePerTurn"},
    {"Game.DamageOverTimeLightEffect", "damagePerTurn"},
    {"Game.DamageThresholdEffect", "threshold damageSum"},
    {"Game.DashThroughAction", "damageFactor"},
    {"Game.DeathBlast", "cellX cellY damage info started"},
    {"Game.DebugPanel", "shown"},
    {"Game.DefeatCountNotFirstStageRule", "target"},
    {"Game.DefeatCountRule", "target"},
    {"Game.DefeatMarkedWithKindRule", "subject"},
    {"Game.DefeatTypeByRoundRule", "typeId roundLimit current peak"},
    {"Game.DefeatTypeCountRule", "target typeId count"},
    {"Game.DefeatTypeRule", "typeId typeName"},
    {"Game.DefeatsInOneRoundRule", "target lastRound baseline"},
    {"Game.DefenceBoostEffect", "factor flatBonus"},
    {"Game.DeftStrikeAction", "damageFactor"},
    {"Game.DelayedSpriteAnimation", "delay namePrefix loop"},
    {"Game.DelayedSpriteReveal", "delay"},
    {"Game.DepthByHeight", "baseDepth"},
    {"Game.DepthEntry", "depth point target"},
    {"Game.DestroyAfterDelay", "delay"},
    {"Game.DeviceColorPlayer", "BodyRenderer"},
    {"Game.DeviceGenerationSwitch", "target"},
    {"Game.DeviceJoinManager", "PlayerTemplate SpawnPoints JoinedPlayers"},
    {"Game.DialogueBox", "rootObject pictureObject portraitObject bubbleObject frameObject overlayObject textLabel "
                         "effectTarget typingDelay lineComplete hold advanceRequested"},
    {"Game.DialogueEffect", "position playOnShow playOnAdvance busy target clicked"},
    {"Game.DialogueSceneFlow", "nextScene"},
    {"Game.DialogueScript", "lineTexts portraitKinds portraitParameters effectNames backgroundNames"},
    {"Game.Dimmer", "dim alpha"},
    {"Game.DismantleScreen", "startButton panel recipes items selectedIndex page recipe chances"},
    {"Game.DoubleBeatStrikeAction", "power"},
    {"Game.DoubleStrikeAction", "damageFactor"},
    {"Game.DownloadProbe", "file"},
    {"Game.DrainingKnockbackAction", "power knockbackCells drainAmount"},
    {"Game.DrainingStrikeAction", "damageMin damageMax knockbackCells chargeDrain"},
    {"Game.DualRewardReactionAction", "secondReward firstReward"},
    {"Game.DuelAttack",
     "name animationSuffix chargeAnimation sound hitShare chanceWeight cooldown baseDamage healOpponent "
     "cooldownAllParts cooldownRandomPart detonationDamage modifierDuration opponentEffectName hiddenFlag "
     "fighterDefence fighterHitChance fighterHealPerTurn fighterDamageFactor fighterDamagePerTurn fighterDetonates "
     "opponentDefence opponentHealPerTurn"},
    {"Game.DuelModifier", "turnsLeft healPerTurn defence hitChance damageFactor damagePerTurn statH statF "
                          "blocksNewEffects detonates fromPieces hiddenFlag effectName showOnOpponent"},
    {"Game.DuelOpponent",
     "animationPrefix introAnimation baseHp armour defaultAttack specialAttacks counterAttack pieces"},
    {"Game.DuelSceneExit", "duel"},
    {"Game.DuelScreen",
     "battleCamera swayRoot deferredBehaviourB deferredBehaviourA opponent opponentSprite opponentAnimation "
     "opponentHpBar chargedAttackIndex opponentHp opponentPhases chargeAnimation attackCooldowns partButtons "
     "partCooldownLabels fighterRoot fighterAnimation fighterSprites fighterHpBar opponentNextBar animationStep "
     "fighterAnimationLength hitDelay selectedPart lingeringEffect fighterDown pieceAtlases lastPieceSuffix "
     "overlaySuffix comboLabel comboBadge hitPulseTarget hitChanceLabel damageFactorLabel partPanel barColours "
     "rosterMarkers punchTarget speedLinesA speedLinesB explosionPrefab impactPrefab goodMarker badMarker introObjectA "
     "introObjectB opponentTextTemplate fighterTextTemplate fighterHpLabel opponentHpLabel chargeWarning "
     "fighterStatusLabel opponentStatusLabel messagePanel secondWindBanner secondWindUsed fighterBarSpeed guardPanel "
     "guardCursor guardMarker guardResultLabel guardFactor backgrounds fighterDefence combo comboValueTable "
     "hitChanceTable damageFactorTable swayDirection swayPhase comboMusic scriptedDuel turnNumber bonus opponentName"},
    {"Game.EarlyDefeatCountRule", "target"},
    {"Game.EffectSettings", "first second third fourth block"},
    {"Game.EffectSpawner", "markerPool"},
    {"Game.EffectStrengthTween", "target from to delay time easeType"},
    {"Game.EmblemDecoration", "decoration"},
    {"Game.EmpowerAction", "effectTurns effectFactor effectValue"},
    {"Game.EmpowerEffect", "powerScale moveBonus"},
    {"Game.EmptyCounterSound", "played"},
    {"Game.EndingScreen", "pictureAtlases pictureTemplate scrollRoot finished startDelay scrollSpeed"},
    {"Game.EndingSequence", "revealObject fadeWidget musicSource fadeValue pointsLabel slotLabel endingMusic"},
    {"Game.EngulfStrikeAction", "power effectValue"},
    {"Game.EntryGate", "watched"},
    {"Game.EntryLauncher", "fixedEntry slotNumber slotName startByName entryName candidates"},
    {"Game.EpisodeSelectScreen",
     "titleLabel descriptionLabel rewardLabel portraitSprite opponentSprite memberMarkers goalLabel silhouetteBadge "
     "specialMarker previousArrow nextArrow unreadBadge counterLabel selectedIndex goalGroupIndex"},
    {"Game.EquipDialog",
     "memberLabel memberSlots comparePanel marker cannotEquipNotice equipButton dialogBody memberIndex item"},
    {"Game.EquipmentPicker",
     "selectedRow candidates titleLabel previewAnimation listGroup emptyGroup seenMemberIndex slotCursorSprite "
     "slotButtons slotIcons slotEmptyMarkers cursor compareView noCompareGroup detailGroup wornGroup itemNameLabel "
     "itemTextLabel itemIcon ownerLabel rowViews previewTimer"},
    {"Game.EscortOrder", "following"},
    {"Game.EscortRoute", "routeIndex firstRoute secondRoute"},
    {"Game.EvasionBoostEffect", "factor"},
    {"Game.EvasionModifier", "chance"},
    {"Game.EventDelegate", "target methodName arguments oneShot"},
    {"Game.EventDelegate::Argument", "source memberName"},
    {"Game.EventMeterAction", "lowMeterAmount highMeterAmount"},
    {"Game.FactorAfflictAction", "effectTurns effectFactor"},
    {"Game.FactorMendAction", "healFactor"},
    {"Game.FarKnockStrikeAction", "knockbackCells damageFactor"},
    {"Game.FarKnockbackStrikeAction", "power"},
    {"Game.FarRushAction", "effectTurns effectValue"},
    {"Game.FieldHealAction", "summonedHealFraction otherHealFraction"},
    {"Game.Fighter", "AttackBase CurrentHp MaxHpBase DefenceBase Attachments"},
    {"Game.FighterEquipmentScreen",
     "pieceAtlases slotIcons slotButtons entryIcons upgradeIcons selectedEntryColour entryColour slotCaption "
     "equippedMarker craftButton equipButton itemNameLabel itemTextLabel itemPartIcon selectionMarker attackLabel "
     "defenceLabel hpLabel partIcons rowHighlightColour rowColour craftPanel recipeIcons recipeLabels selectedSlot"},
    {"Game.FighterItem", "textKey pieceSet previousItem upgrade recipe"},
    {"Game.FighterPart",
     "iconSprite waitAfterHit animationSuffix overlayPart hitFrame cooldownLength cooldownLeft MinFactor MaxFactor "
     "PercentValue DefenceBonus finisher heal clearsModifiers shieldTurns cooldownShiftFlat cooldownShiftPerCombo "
     "showsOverlay hitEffect effectLifetime lingeringEffect launchSound hitSound extraStep UseCount"},
    {"Game.FinalStageSprite", "sprite"},
    {"Game.FinisherNamedLastRule", "subject"},
    {"Game.FinisherStrikeAction", "power"},
    {"Game.FirmStrikeAction", "damageFactor"},
    {"Game.FixedDamageBurstAction", "damageMin damageMax"},
    {"Game.FixedQuakeSummonAction", "quakeMin quakeMax knockbackCells"},
    {"Game.FlankSummonAction", "packSize scatterDirections summonKinds"},
    {"Game.FlatDefenceEffect", "amount"},
    {"Game.FlatRewardReactionAction", "rewardAmount"},
    {"Game.FlowController",
     "offers shownPerStage lowerThreshold upperThreshold stageReward lowRatio highRatio stageState pending"},
    {"Game.FlurryStrikeAction", "power"},
    {"Game.FontSizeVariant", "fontSizeA fontSizeB refreshPending"},
    {"Game.FormAnchor", "pixelScale rootComponent narrowForm widget widgetFrame"},
    {"Game.FormClassSwitch", "currentFormClass formClass skipWhenMarked"},
    {"Game.FormationGuardEffect", "amountPerAlly bonus"},
    {"Game.FortifyAction", "effectTurns effectFactor"},
    {"Game.FragileAttackBoostEffect", "factor"},
    {"Game.FrameRateLabel", "value show"},
    {"Game.FrameSyncedStrikeAction", "power"},
    {"Game.GUIProbe", "skin"},
    {"Game.GameAudio", "musicObject lastName repeatGuard voiceCount"},
    {"Game.GameContentLists", "secondNames unitNames flaggedIndices markedUnits"},
    {"Game.GameDataStore", "storeKey isSaved saveFiles currentPath dataFolder newGameStartIndex newGameStartName"},
    {"Game.GameEvent", "Key MethodName"},
    {"Game.GameEvtActionValues", "ValueA ValueB"},
    {"Game.GameEvtHealed", "Amount"},
    {"Game.GameEvtResolveExcess", "Amount"},
    {"Game.GameEvtResolveSource", "Amount"},
    {"Game.GameEvtResolveTarget", "Amount"},
    {"Game.GameEvtUnitMoved", "Count"},
    {"Game.GameItem",
     "kind category sortOrder iconName level capacity remaining ownerIndex baseStats baseStatKinds rolledStats "
     "extraStatKinds extraStatsCache rollCount price notForSale unlockStage grantedActions"},
    {"Game.GameModeSettings", "screenDiagonal"},
    {"Game.GameObjectActivator", "target"},
    {"Game.GameStateHub",
     "units partySize activeIndex markerTransform inputLocked firstStage battleFinished preparedAmount "
     "flaggedActionUsed countdownMarkers carriedValue stageIndex introRunning sceneObjectA sceneObjectB battleValue "
     "battleTime roundNumber actionCount resolveCount counterA counterB eventFlag ruleBreakFlag defeatCount "
     "restoreOnStageEnd cellGuard switchingUnit battleOver tuningA tuningB tuningC tuningD tuningE startRealtime "
     "fastForwardUsed transitionObject touchHoldTime spareUnits roundActors battleResultFlag typedText"},
    {"Game.GoalResultsPanel", "continueButton heading backdrop lines checkMarks reveal lineCount"},
    {"Game.GoalTracker", "panel label sideObject anchor"},
    {"Game.GrantAllyEffectAction", "effectTurns effectFactor"},
    {"Game.GrantTargetEffectAction", "effectTurns effectFactor"},
    {"Game.GridBoard", "boardRoot currentLayout markColorA markColorB markColorC cellColor goalColor occupiedColor "
                       "markColorD highlightColor cellSpacing gridAngle selectedCell allCellsFree pathMarkers "
                       "pickCamera firstMarker secondMarker switchableObject pickers"},
    {"Game.GridCell", "point marker walkMarked dashMarked targetMarked supportMarked special kind supportUnit occupant "
                      "hovered boardObject pathMarker"},
    {"Game.GridPathNode", "position total costSoFar estimate"},
    {"Game.GridUnit",
     "contentIndex cellX cellY info acted moved done turnStarted countered countering hitSoundName hitSoundDelay "
     "commandable freeTarget standby selectedAction moveCells targetCells targetMarkers moveMarkers actions member "
     "memberId attackValue attackValueB rateA rateB counterAction moveRange fixedMoveRange pendingReactions body "
     "moveRate moveProgress moveTarget moveStart view busy effectFlags cursor path standbyMarkA standbyMarkB lastCellX "
     "lastCellY idText tagText barFrame barFillB barFill actIcon moveIcon barPinned healthBar barTimer actionNames "
     "rank lethalMark lethalRound lethalValue dropLevel"},
    {"Game.GuardEffect", "evasionBonus counterBonus"},
    {"Game.HealTargetAction", "trackedHealFactor healFactor"},
    {"Game.HealTotalRule", "target total"},
    {"Game.HealingAuraEffect", "factor settings"},
    {"Game.HealingOrbAction", "healFraction"},
    {"Game.HealingPulseEffect", "factor"},
    {"Game.HealthFloor", "unitInfo"},
    {"Game.HeavyAttackBoostEffect", "factor"},
    {"Game.HeavyKnockbackAction", "knockbackCells power"},
    {"Game.HeavyStrikeAction", "damageFactor effectTurns"},
    {"Game.HelmInputModule", "SubmitControlType CancelControlType MoveThreshold RepeatStartDelay RepeatInterval "
                             "SupportedWithoutMouse MouseEnabled SelectOnHover"},
    {"Game.HelmManager", "LogLibraryMessages YAxisInverted UpdateInFixedStep KeepAcrossScenes AuxiliaryFlag "
                         "AuxiliaryValue1 AuxiliaryValue2 CustomProfileClassNames"},
    {"Game.HelmTestPanel", "font isPaused"},
    {"Game.HelmTouchButton",
     "anchor offsetUnit offset keepAspect buttonCode pressOnSlideIn releaseOnSlideOut buttonSprite"},
    {"Game.HelmTouchManager", "viewCamera gizmoMode enableControlsOnFirstTouch controlsEnabled widgetLayer"},
    {"Game.HelmTouchSprite", "releasedSprite pressedSprite releasedColor pressedColor shape sizeUnit size keepAspect"},
    {"Game.HelmTouchStick",
     "anchor offsetUnit offset areaUnit touchArea stickTarget lowerDeadZone upperDeadZone responseCurve dragRing "
     "moveRingToTouch returnRingToRest returnDuration ringGraphic knobGraphic knobReach"},
    {"Game.HelmTouchSwipe", "areaUnit touchArea swipeThreshold stickTarget snapDirections upButton downButton "
                            "leftButton rightButton tapButton singleSwipe"},
    {"Game.HelmTouchTrack", "areaUnit touchArea stickTarget scale"},
    {"Game.HelmVersion", "Major Minor Patch Build"},
    {"Game.HexAction", "effectTurns effectFactor"},
    {"Game.HideOnStart", "hide"},
    {"Game.HideWhenFlag", "flagKey"},
    {"Game.HitMarkedEveryRoundRule", "lastRound hitThisRound"},
    {"Game.HobbleEffect", "movePenalty moveRemoved"},
    {"Game.HordeSummonAction", "effectParam summonCount"},
    {"Game.HoverTooltip", "hovered tooltipPrefab title description pinned offset pressMode shown background delay"},
    {"Game.HudFlag", "flag"},
    {"Game.HudProbe", "entry feed texts fadeSeconds fadeRed fadeGreen fadeBlue"},
    {"Game.HurlStrikeAction", "damageFactor"},
    {"Game.IdNameTag", "Id Name"},
    {"Game.IdleBlinkAnimation", "animation"},
    {"Game.ImpactStrikeAction", "damageFactor"},
    {"Game.InputModeVisibility", "mode target"},
    {"Game.InputProbe", "label"},
    {"Game.IntroSequence", "object0 object1 object2 object3 object4 object5 savedMusicName"},
    {"Game.IntroSlides", "slides slideIndex slideTimer"},
    {"Game.InvigorateAction", "healFraction effectAmount effectTurns"},
    {"Game.ItemCatalog", "recipes"},
    {"Game.ItemCompareView", "nameLabels currentLabels arrowSprites newLabels betterColor worseColor sameColor"},
    {"Game.ItemPack", "amount iconSprite entries requiredSlot"},
    {"Game.ItemPackEntry", "itemName weight"},
    {"Game.ItemRequirement", "name count"},
    {"Game.ItemSlotView", "FilledColor SelectedColor EmptyColor Icon Background KindFrame"},
    {"Game.ItemWorkshopPanel",
     "view mode recipes items selectedItem selectedRecipe page itemTab recipeTab workshopButton detailScale"},
    {"Game.JointAssaultAction", "lastPickIndex counterStarted partners busy"},
    {"Game.JointFinishTypeRule", "typeId typeName"},
    {"Game.KeepUnitAliveRule", "subject unitInfo"},
    {"Game.KillRewardStanceEffect", "healFraction chargeAmount mode"},
    {"Game.KillSplashEffect", "factor"},
    {"Game.KindDefeatCountRule", "target subject count"},
    {"Game.KindFourItem", "typeValue"},
    {"Game.KindHitsMarkedEveryRoundRule", "subject lastRound hitThisRound"},
    {"Game.KindHitsMarkedRoundsRule", "subject target count lastRound"},
    {"Game.KindNeverHitsMarkedRule", "subject"},
    {"Game.KiteActiveAnimation", "finishedCallbacks messageReceiver finishedMessage"},
    {"Game.KiteAnchor", "uiCamera container side runOnce relativeOffset pixelOffset legacyContainer"},
    {"Game.KiteAtlas", "material spriteList pixelSize replacement legacyCoordinates legacySprites"},
    {"Game.KiteAtlas/LegacySprite", "name outer inner paddingLeft paddingRight paddingTop paddingBottom"},
    {"Game.KiteBitmapFont", "pixelSize baseOffset textureWidth textureHeight spriteName glyphs"},
    {"Game.KiteBitmapGlyph", "code x y width height offsetX offsetY advance channel kerning"},
    {"Game.KiteButton", "dragHighlight hoverSprite pressedSprite disabledSprite hoverSprite2D pressedSprite2D "
                        "disabledSprite2D pixelSnap onClick"},
    {"Game.KiteButtonActivate", "target state"},
    {"Game.KiteButtonColor", "target hoverColor pressedColor disabledColor duration"},
    {"Game.KiteButtonColorAux", "target hoverColor pressedColor disabledColor duration"},
    {"Game.KiteButtonKeys", "clickButton upButton downButton leftButton rightButton"},
    {"Game.KiteButtonMessage", "target functionName trigger includeChildren"},
    {"Game.KiteButtonOffset", "hoverOffset pressedOffset"},
    {"Game.KiteButtonRotation", "hoverRotation pressedRotation"},
    {"Game.KiteButtonScale", "hoverScale pressedScale"},
    {"Game.KiteButtonTweenReaction", "target duration"},
    {"Game.KiteCenterScrollViewOnChild", "centeringStrength flickThreshold scrollView"},
    {"Game.KiteColorPicker", "pickedColor marker onColorChanged"},
    {"Game.KiteDragAndDropContainer", "dropParent"},
    {"Game.KiteDragAndDropItem", "dragRestriction dragsCopy holdDelay acceptsInput"},
    {"Game.KiteDragCamera", "draggable"},
    {"Game.KiteDragObject",
     "target clipPanel wheelDirection keepInsidePanel contentWidget effect momentumFactor axisScale legacyWheelFactor"},
    {"Game.KiteDragResizeWidget", "widget pivot minimumWidth minimumHeight maximumWidth maximumHeight refreshAnchors"},
    {"Game.KiteDragScrollView", "scrollView draggablePanel"},
    {"Game.KiteDraggableCamera", "boundsRoot dragScale wheelFactor effect skipFirstDrag momentumFactor"},
    {"Game.KiteEventTrigger", "onHoverOver onHoverOut onPress onRelease onSelect onDeselect onClick onDoubleClick "
                              "onDragStart onDragEnd onDragOver onDragOut onDrag"},
    {"Game.KiteFontSymbol", "sequence spriteName"},
    {"Game.KiteForwardEvents", "target onHover onPress onClick onDoubleClick onSelect onDrag onDrop onSubmit onScroll"},
    {"Game.KiteGeometry", "panelNormal panelTangent"},
    {"Game.KiteGrid", "arrangement sorting pivot maxPerLine cellWidth cellHeight animateSmoothly hideInactive "
                      "keepWithinPanel sorted repositionNow"},
    {"Game.KiteImageButton", "target normalSprite hoverSprite pressedSprite disabledSprite pixelSnap"},
    {"Game.KiteKeyNavigation",
     "constraint startsSelected selectOnUp selectOnDown selectOnLeft selectOnRight selectOnClick"},
    {"Game.KitePanel", "alpha depth clipping clipRegion clipOffset clipSoftness clipTexture startingRenderQueue "
                       "renderQueueMode sortingOrder sortingLayerName generateNormals alwaysVisible"},
    {"Game.KiteProgressBar", "value onChange"},
    {"Game.KitePropertyBinding", "direction updateCondition editMode"},
    {"Game.KitePropertyReference", "target name"},
    {"Game.KiteRect::AnchorPoint", "target rect relative absolute"},
    {"Game.KiteRoot", "scalingStyle manualHeight minimumHeight maximumHeight"},
    {"Game.KiteScrollView", "movement dragEffect restrictWithinPanel scrollWheelFactor momentumAmount customMovement "
                            "horizontalScrollBar verticalScrollBar centerOnChild"},
    {"Game.KiteSlider", "foreground fullWidth numberOfSteps"},
    {"Game.KiteSpringPanel", "target strength"},
    {"Game.KiteSpringPosition",
     "target strength inWorldSpace unscaledTime refreshScrollView eventReceiver callWhenFinished"},
    {"Game.KiteSprite", "atlas spriteName"},
    {"Game.KiteSpriteAnimation", "framesPerSecond namePrefix loop spriteNames keepSpriteList"},
    {"Game.KiteSpriteBase", "type fillDirection fillAmount invert flip applyGradient gradientTop gradientBottom "
                            "centerType leftType rightType bottomType topType"},
    {"Game.KiteSpriteData", "name x y width height borderLeft borderRight borderTop borderBottom paddingLeft "
                            "paddingRight paddingTop paddingBottom"},
    {"Game.KiteTable", "columns padding hideInactive repositionNow"},
    {"Game.KiteTessaly2DSprite", "sprite material shader border fixedAspect pixelSize"},
    {"Game.KiteTessaly2DSpriteAnimation", "framerate ignoreTimeScale loop frames"},
    {"Game.KiteText/GlyphRecord", "bottomLeft topRight uv0 uv1 uv2 uv3 advance channel"},
    {"Game.KiteTexture", "texture material shader uvRect border"},
    {"Game.KiteTweenAlpha", "from to"},
    {"Game.KiteTweenBase",
     "method style animationCurve ignoreTimeScale delay duration tweenGroup onFinished eventReceiver callWhenFinished"},
    {"Game.KiteTweenColor", "from to"},
    {"Game.KiteTweenFieldOfView", "from to"},
    {"Game.KiteTweenFill", "from to"},
    {"Game.KiteTweenHeight", "from to updateTable"},
    {"Game.KiteTweenOrthographicSize", "from to"},
    {"Game.KiteTweenPosition", "from to worldSpace"},
    {"Game.KiteTweenRotation", "from to quaternionLerp"},
    {"Game.KiteTweenScale", "from to updateTable"},
    {"Game.KiteTweenTransform", "from to parentWhenFinished"},
    {"Game.KiteTweenVolume", "from to"},
    {"Game.KiteTweenWidth", "from to updateTable"},
    {"Game.KiteTypewriterEffect",
     "charsPerSecond fadeInTime delayOnPeriod delayOnNewLine scrollView keepFullDimensions onFinished"},
    {"Game.KiteWidget", "color pivot width height depth autoFitCollider drawRegion"},
    {"Game.KnockbackStrikeAction", "power knockbackCells"},
    {"Game.KnockbackSweepAction", "damageFactor knockbackCells"},
    {"Game.LabelSpriteParts", "label sprite"},
    {"Game.LabelTextPair", "firstText secondText"},
    {"Game.LanguagePopup", "popup"},
    {"Game.LastingSelfEffectAction", "effectTurns effectFactor"},
    {"Game.LaunchingStrikeAction", "damageFactor knockbackCells"},
    {"Game.LayerAndMessages",
     "clickMessage clickTarget doubleClickMessage doubleClickTarget pressMessage pressTarget hoverMessage hoverTarget"},
    {"Game.LayoutBackdrop", "children defaultChild texture"},
    {"Game.LayoutVariant", "positionA scaleA positionB scaleB"},
    {"Game.LeaderPerk", "index iconSprite cost firstSlot lastSlot stats"},
    {"Game.LeaderProfile", "unlockLevel price discount stats perks spriteName"},
    {"Game.LeaderScreen",
     "Points TotalPoints selectionPanel perkPanel pointsLabel nameLabel descriptionLabel livesLabel priceLabel "
     "captionLabel leaderSprite perkTitles perkDescriptions perkButtonLabels perkButtonNotes perkIcons portraits "
     "selectionName selectionDescription selectionPrice selectionPerkIcons selectionPerkTitles "
     "selectionPerkDescriptions chooseButton CurrentIndex SpecialPerk pointsFill"},
    {"Game.LightStrikeAction", "power"},
    {"Game.LineAfflictAction", "power effectTurns"},
    {"Game.LineDashThroughAction", "dashReach power"},
    {"Game.LineStrikeAction", "power"},
    {"Game.LingeringAfflictAction", "extraTurns"},
    {"Game.LinkOpenButton", "link"},
    {"Game.LinkOpenDialog", "firstObject secondObject confirmButton"},
    {"Game.LinkPanel", "screenFilter"},
    {"Game.LinkScreen", "mainPanel detailPanel detailText leaving"},
    {"Game.LoadoutItem", "slot"},
    {"Game.LocalisedLabel", "key table lowerCase"},
    {"Game.LocalizedTexture", "target"},
    {"Game.LongKnockStrikeAction", "damageFactor knockbackCells"},
    {"Game.LongLineAfflictAction", "power effectTurns"},
    {"Game.LungeShoveAction", "knockbackCells"},
    {"Game.LungeSmashAction", "knockbackCells"},
    {"Game.LungeStrikeAction", "damageFactor"},
    {"Game.MailBranch", "text"},
    {"Game.MailInbox", "choiceButtonPrefab choiceParent rows choiceButtons selectedRow bodyPanel bodyIcon titleLabel "
                       "bodyLabel page pageLabel busy pendingChoice"},
    {"Game.MailOutcome", "text maskedGain maskedLoss tallyGain tallyLoss items unitPrefab setFlag slotName triple"},
    {"Game.MailRecord", "followUp id slotExact slotMin slotMax slotName sender title body prerequisite"},
    {"Game.MailRoomProbe", "inbox mailId"},
    {"Game.MailRowView", "label icon buttonColor background"},
    {"Game.ManagementMenu", "settlesResult showsOptions finalStage endingPanel stageNames"},
    {"Game.MarkTargetAction", "effectTurns"},
    {"Game.MarkedCellsBurstAction", "power knockbackCells"},
    {"Game.MarkedCellsEffectAction", "effectTurns"},
    {"Game.MarkedCleaveAction", "power knockbackCells effectTurns effectValue"},
    {"Game.MarkedSweepAction", "power"},
    {"Game.MarkingStrikeAction", "bonusFactor effectTurns effectValue"},
    {"Game.MemberColorTint", "memberIndex"},
    {"Game.MemberInfoPanel",
     "nameLabel traitLabel nameLabelB bodyAnimation bodyAnimationB attackLabel maxValueLabel chargeLabel rateALabel "
     "rateLabel moveLabel rateBLabel actorTitleLabel actorInfoLabel actorDescriptionLabel portrait "
     "actionDescriptionLabel actionNameLabel actionValueLabel actionIcon views viewsB tabs tabMarker tierRows "
     "iconTemplate lockTemplate icons selectionMarker selectedIcon selectionFrame statusLabel selectedName tierMarkers "
     "equipButton statsPage actionsPage extraPage animationTimer"},
    {"Game.MemberItem", "memberId slot look"},
    {"Game.MemberSelector", "options marker"},
    {"Game.MemberTemplate", "prefab abilities items"},
    {"Game.MemberWalkers", "endPoints middlePoints walkSpeed inUse lastPick roster extras"},
    {"Game.MendAction", "summonedHealFactor healFactor"},
    {"Game.MenuRow", "extraA extraB extraC entries activeEntries selected stickLatch"},
    {"Game.MenuScaleMarker", "objectReference"},
    {"Game.MenuTextRecord", "target text"},
    {"Game.MessageButton", "useParent useSelf targetName messageName intArgument textArgument target fireOnClick "
                           "fireWhenCurrent repeatWhileHeld autoStart soundKind"},
    {"Game.MessageFeed", "slotAnchor actionSlots unitTint actionBarShown confirmPanel selectionMarker targetInfo "
                         "upperPanel commandMenu lowerPanel leftPanel textPopupParent gaugeFill thresholdMarker "
                         "thresholdMarkerMinX thresholdMarkerMaxX rallyButton gaugeLabel gaugeGroup flashOverlay "
                         "textDelay noticeDelay lastText statusView pulsePanel bannerA bannerB shownGaugeValue topBar "
                         "bottomBar fastForwardIndicator hudShown sceneRunning lethalMarkers rallyRunning resultPanel"},
    {"Game.MessageRelay", "useParent useSelf targetName onMessage offMessage numberArgument textArgument target"},
    {"Game.MessageTicker", "box label busy homePosition"},
    {"Game.MeterBonusReactionAction", "meterGain"},
    {"Game.MeterReactionAction", "meterAmount"},
    {"Game.MinionCallAction", "effectSettingA effectSettingB"},
    {"Game.MinionMarker", "ownerActionName bossLink"},
    {"Game.MixedSquadSummonAction", "summonKinds"},
    {"Game.NameEntryScreen", "inputs markers applyObject changedColour"},
    {"Game.NavNode", "UpNeighbour DownNeighbour LeftNeighbour RightNeighbour"},
    {"Game.NavSelector", "Current"},
    {"Game.NewGameSetup", "Mode MemberTemplates StartingInventory"},
    {"Game.NewsPanel", "label screenEffect address"},
    {"Game.NoticeEntry", "name read"},
    {"Game.NudgeStrikeAction", "damageFactor knockbackCells"},
    {"Game.ObjectActivator", "targetObject"},
    {"Game.ObjectDamageLimitRule", "subject limit damage"},
    {"Game.OptionRecord", "name spriteName loop value frameRate"},
    {"Game.OptionsMenu",
     "musicSlider effectSlider hideOnOpen showOnOpen resolutionSlider resolutionLabel fullScreenMark fullScreenLabel "
     "socialHiddenA socialHiddenB socialShown settingSlider modeButton modeLabel languageMarker subPanel resolutions "
     "resolutionIndex fullScreen pendingLanguage pendingMode cameraDrift"},
    {"Game.PackShopPage", "owner packs selectedIndex offerArea resultArea resultSlots buyButton"},
    {"Game.PairSummonAction", "summonCount summonIndex"},
    {"Game.PanelRegistry", "initiallyVisible root"},
    {"Game.PartyHealthFloorRule", "percent"},
    {"Game.PauseMenu", "captionLabel inBattleScene inAfterBattleScene selectedIndex stickLatched entries"},
    {"Game.PhaseBonusEntry", "valueA valueB valueC valueD valueE valueF valueG valueH inPhase0 inPhase1 inPhase2"},
    {"Game.PhaseBonusSet", "textA textB bonusEntries"},
    {"Game.PhaseNotice", "notice"},
    {"Game.PickTarget", "numberArgument"},
    {"Game.PickerGroup", "focusList"},
    {"Game.PingPongMover", "distance duration sprite"},
    {"Game.PlacedWidget", "baseColor"},
    {"Game.PlacementRecord", "value x y a b c d value2 value3"},
    {"Game.PlacementSequence", "name ids subIds points flags1 flags2 flags3 flags4"},
    {"Game.PlainDefenceBoostEffect", "factor flatBonus"},
    {"Game.PlainEvasionBoostEffect", "factor"},
    {"Game.PlayerNameEntryScreen", "nameInput submitted"},
    {"Game.PlayerProfile", "coinsMasked counter roster lowHealthChanceBonus lowHealthThreatCut inventory upgradeNodes "
                           "loadout chosenPrefab fighter selectedMember stagePenalties"},
    {"Game.PointSequence", "name ids points"},
    {"Game.PointerPicker",
     "IdleSpriteName HoverSpriteName PressedSpriteName PointerSprite LastHoverTarget PressedTarget HoldTime "
     "LastPointerPosition PickLayerMask TouchStartPosition TouchStartTime ActiveSwipeTarget DragStartPosition"},
    {"Game.PopupDialog", "callbackTarget titleLabel textLabel optionLabels mirrorOptionLabels messageName"},
    {"Game.PopupOptionButton", "index"},
    {"Game.PowerDownEffect", "factor"},
    {"Game.PowerStrikeAction", "power"},
    {"Game.PowerUpPrimaryAction", "effectFactor"},
    {"Game.PowerUpSecondaryAction", "effectFactor"},
    {"Game.PressStateRelay", "relayEnabled relayTargetName relayMessage relayValue relayTarget"},
    {"Game.ProfileChoiceHint", "hint"},
    {"Game.ProgressPanel", "counterLabel stageValueLabel estimateLabel"},
    {"Game.ProtectObjectRule", "subject"},
    {"Game.ProvokeEffect", "provoker"},
    {"Game.PushFirstStrikeAction", "power"},
    {"Game.PushingStrikeAction", "damageFactor"},
    {"Game.QuakeSummonAction", "damageFactor knockbackCells"},
    {"Game.QuakeSummonListAction", "knockbackCells damageFactor summonIndices"},
    {"Game.QuakeSwarmAction", "power knockbackCells"},
    {"Game.QuickHitAction", "power"},
    {"Game.QuickKnockbackStrikeAction", "knockbackCells power"},
    {"Game.QuickRenewAction", "healFactor"},
    {"Game.QuickStrikeAction", "damageFactor"},
    {"Game.RallyAction", "effectFactorC effectFactorB"},
    {"Game.RampageAction", "hitAmount"},
    {"Game.ReachBoostEffect", "factor"},
    {"Game.ReachPointByRoundRule", "subject limit"},
    {"Game.ReachPointRule", "subject"},
    {"Game.ReactionDirector",
     "windowTemplate windowView speakerIndex speakerKind charDelay textComplete choiceMade bubble labelMaxWidth "
     "bubbleHeight bubbleWidth advanceRequested scriptRunning queueBusy skipHintShown"},
    {"Game.ReactiveAfflictAction", "reactionChance effectTurns"},
    {"Game.ReactiveBlastAction", "reactionChance"},
    {"Game.ReactiveEffectAction", "effectFactor effectTurns"},
    {"Game.RecipeEntry", "itemName count"},
    {"Game.RecipeListPage", "owner hintSprite hintTarget filtered selectedIndex page doubleTapWindow tapTimer filter"},
    {"Game.RecipePanel", "ingredientArea iconSprite nameLabel descriptionLabel kindLabel ingredientSlots craftButton "
                         "progressSprite extraObjectA extraObjectB recipe craftedItem"},
    {"Game.RecoverAction", "healFraction"},
    {"Game.RegenerateAndReviveEffect", "factor"},
    {"Game.RelayPayload", "state value"},
    {"Game.RenewAction", "healFactor"},
    {"Game.RenewalAuraAction", "effectTurns healFraction"},
    {"Game.RepairScreen", "panel recipes items selectedIndex page startButton"},
    {"Game.ResolutionChoice", "width height refreshRate"},
    {"Game.RestoreAction", "healFactor"},
    {"Game.ResultsScreen", "headingLabel gradeLabel captionLabel totalsLabel"},
    {"Game.RevealSequence", "AnimatedObject FlashObject"},
    {"Game.ReversalComponent", "lowerA upperA lowerB upperB"},
    {"Game.RewardOrBurstReactionAction", "rewardAmount healFactor"},
    {"Game.RewardRevealScreen", "headerLabel pointsLabel itemSlots continueObject fillBar"},
    {"Game.RoundActor", "pointName kind choices"},
    {"Game.RoundChargeAction", "meterAmount lastRound"},
    {"Game.RoundLimitRule", "limit"},
    {"Game.Route", "start waypoints modes assignedObject enabledFlag releaseFlag passThrough"},
    {"Game.RouteWaypoint", "mode"},
    {"Game.RowSummonAction", "summonCount summonIndex"},
    {"Game.RunItemList", "items"},
    {"Game.RushAction", "power"},
    {"Game.SacrificeHealAction", "healFraction effectTurns"},
    {"Game.SapEffect", "evasionFactor counterFactor"},
    {"Game.SaveNoticeOverlay", "savingObject doneObject"},
    {"Game.SavedGameProbe", "funds materials"},
    {"Game.ScaledTaggedUnitBlastEffect", "healFraction damageFactor"},
    {"Game.ScatterSummonAction", "summonIndex"},
    {"Game.ScatterSweepAction", "damageFactor knockbackCells"},
    {"Game.SceneMusic", "firstMusic secondMusic"},
    {"Game.ScenePlayer", "stopFlag"},
    {"Game.ScreenFormHider", "hideOnLarge hideOnSquarish hideOnOther"},
    {"Game.ScreenshotUploader", "statusLabel firstInput secondInput sendButton screenEffect uploadAddress"},
    {"Game.ScriptLine",
     "giveStartItems text speakerKind speakerIndex contentValue listFlagged runListStep valuesA valuesB hubValue "
     "setHubValue arriveAll effectAll sendEach listEachMode0 exitEach listEachMode2 exitRoster arriveFirst effectFirst "
     "swapSpecialA swapSpecialB targetName namedFlag runNamed resetCamera changeMap changeMapSuppressed changeMapFlag "
     "blockCell openCell cellX cellY mapName panCamera showInfoPanel panX panY flash flashColour faceMarker cameraOpA "
     "cameraOpB fadeInA fadeOutA fadeDuration fadeColour fadeByName fadeBoardMarker objectName startNamedAnimation "
     "stopNamedAnimation markUnitsOfKinds unmarkGroup recoverEach recoverPairs effectUnitsOfKinds spriteSteps "
     "spawnSteps duoSequence moveSteps listName playMusic playSound musicTrack musicAlt musicName soundName unitValue "
     "recoverUnit leaveWithEffect leaveQuietly unitSetAside unitRestore hubFlagOff hubFlagOn storeSlotName slotName "
     "vanishSideOne actionValue actionEach iterateValuesB askChoice choiceTitle choiceText choiceAnswers "
     "setBoardObject boardObjectOn switchBoardObject clearNamedFlag partNumber"},
    {"Game.ScriptedUnitAI",
     "designatedIndex useDesignated damageShare keepAway rulesA rulesB rulesC usedC activeA activeB activeC lastRule"},
    {"Game.ScrollHandler", "forwardToParent"},
    {"Game.SecondWindAction", "healFactor effectFactor effectTurns"},
    {"Game.SelfEffectAction", "effectTurns effectFactor"},
    {"Game.SelfEffectPrimaryAction", "effectTurns"},
    {"Game.SelfEffectSecondaryAction", "effectTurns"},
    {"Game.SelfEmpowerAction", "effectTurns effectFactor"},
    {"Game.SelfFocusAction", "effectTurns effectFactor"},
    {"Game.SelfMendAction", "healFraction effectTurns effectFactor"},
    {"Game.SelfSurgeAction", "effectTurns effectAmount"},
    {"Game.SharedListHolder", "entries"},
    {"Game.SharedMenuController", "panel"},
    {"Game.ShockwaveAction", "knockbackCells power effectValue effectTurns"},
    {"Game.ShockwaveSummonAction", "power knockbackCells waveUnits"},
    {"Game.ShopScreen", "inputTarget cursor slots slotFrames slotIcons slotPrices slotBadges stock page pageLabel "
                        "nameLabel descriptionLabel priceLabel icon slotLabel buyControls equipButton selectedIndex "
                        "slotsPerPage category doubleTapWindow doubleTapTimer inputIdle comparisonPanel "
                        "wrongSlotWarning memberIndex memberMarker memberLabel memberSlots"},
    {"Game.ShoveStrikeAction", "damageFactor"},
    {"Game.SimpleStrikeAction", "power"},
    {"Game.SingletonResourceTag", "path"},
    {"Game.SkipOnAnyInput", "delay triggered"},
    {"Game.SlamStrikeAction", "power"},
    {"Game.SlotChoice", "slotIndex"},
    {"Game.SlotGateBehaviour", "overlay"},
    {"Game.SlotGatedControl", "primary secondary"},
    {"Game.SlotMessages",
     "firstTarget firstMethod firstArgument secondTarget secondMethod secondArgument entriesEnabled"},
    {"Game.SlotNameProbe", "slotName"},
    {"Game.SlotSummaryPanel", "titleLabel amountLabel noteLabel targetLabel goalLabel"},
    {"Game.SlotView", "currentPage pageA pageB pageC pageD recipes slots pageLabel panel resultPopup resultIcon "
                      "resultName resultDescription currentTab"},
    {"Game.SlowEffect", "powerScale movePenalty moveRemoved"},
    {"Game.SlowKnockbackStrikeAction", "power"},
    {"Game.SnapKnockStrikeAction", "damageFactor knockbackCells"},
    {"Game.SnapStrikeAction", "damageFactor"},
    {"Game.SoothingMendAction", "summonedHealFactor healFactor"},
    {"Game.SoundPlayer", "clipName delay volume"},
    {"Game.SpawnPoint", "gridPosition standPoints flags portal closeAfter releasePortal entryByte"},
    {"Game.SpawnRule", "spawnPoints enemyCap roundLimit interval capTypes capCounts"},
    {"Game.SpecRecord", "value flag value2 amount value3"},
    {"Game.SpecialDefeatCountRule", "target count"},
    {"Game.SpeechProbe", "texts speakerKind choiceTitle choiceText choiceAnswers"},
    {"Game.SpeechWindowView", "openingMarker panelNarrow panelSmall panelSmallExtra panelDefault panelDefaultExtra "
                              "panelUnused panelWide label speakerClearance"},
    {"Game.Spinner", "degreesPerSecond"},
    {"Game.SplashBlastAction", "damageFactor"},
    {"Game.SplashStrikeAction", "damageFactor"},
    {"Game.SplashSwitcher", "nextObject splashObject"},
    {"Game.SpreadMendAction", "healFraction"},
    {"Game.SpriteAnimationLooper", "namePrefix animation"},
    {"Game.SpriteAnimationStarter", "randomDelay minDelay maxDelay animation"},
    {"Game.SpriteBlinker", "namePrefix frameCount minWait maxWait sprite"},
    {"Game.SpriteNameToggle", "sprite spriteNameA spriteNameB showA"},
    {"Game.SpriteView",
     "member rosterIndex lookAtlases lookAtlasesB defaultAtlas namePrefix altLook baseDepth plainIdle currentAnimation "
     "baseName plainColour sprite animation spriteB animationB requestedAnimation spriteSetting"},
    {"Game.SquadRallyAction", "effectTurns effectFactor"},
    {"Game.SquadSummonAction", "summonTotal summonKind"},
    {"Game.StageBalancePanel",
     "incomeLabel netLabel upkeepLabel extraCostLabel itemCostLabel previousRewardLabel estimateLabel"},
    {"Game.StageClearScreen",
     "commentBubbles headingLabel scoreLabel progressSprite nextFigureLabel differenceLabel bestLabel recordLabel "
     "rewardInfo gainInfo continueObject countingSound difference extraPanel"},
    {"Game.StageController", "stageIndex"},
    {"Game.StageDropList", "capacity driftIndex dropsMade dropAllowance"},
    {"Game.StaggerStrikeAction", "power"},
    {"Game.StanceToggleStrikeAction", "damageFactor knockbackCells stanceValue savedWeight"},
    {"Game.StandardStrikeAction", "power"},
    {"Game.StartingItems", "items"},
    {"Game.StatBlock",
     "pointsA pointsB pointsC rateA rateB rateC rateD pointsD pointsE pointsF percentA percentB percentC rateBoostA "
     "rateBoostB rateBoostC rateBoostD percentD actionPower extra01 extra02 extra03 extra04 extra05 extra06 extra07 "
     "extra08 extra09 extra10 extra11 extra12 extra13 extra14 extra15 extra16 pointsG flagA flagB extra17 extra18 "
     "extra19 pointsH extra20 pointsI rollLuck pointsJ extra21 pointsK pointsL pointsM pointsN pointsO pointsP "
     "durationBonus rewardBonus pointsQ grantedAction attachedPrefab actionValueBonus counterFlat counterPercent "
     "rewardFlat rewardPercent dismantleBonus"},
    {"Game.StateWalker", "leapState sampleTime volume"},
    {"Game.StatusBar", "moneyLabel counterLabel nameLabel unreadLabel noticeIcon progressLabel barBody freeMarker "
                       "changeTextPrefab homeShortcut shownMoney shownCounter"},
    {"Game.StealthEffect", "factor"},
    {"Game.StepRewardReactionAction", "stepReward"},
    {"Game.StickCameraPan", "pendingReset target panSpeed board viewCamera pixelScale"},
    {"Game.StompSummonAction", "knockbackCells damageMin damageMax summonCount summonCap"},
    {"Game.StrikeAndHurlAction", "damageFactor"},
    {"Game.StrikeAndPushAction", "damageFactor"},
    {"Game.StrikeAndScatterAction", "effectTurns damageFactor knockbackCells"},
    {"Game.StrikeAndWeakenAction", "damageFactor effectTurns effectFactor"},
    {"Game.StrikeScenePoints", "unitPoints effectPointA targetPoint effectPointB"},
    {"Game.StunEffect", "descriptionValue"},
    {"Game.SubEntryGroupSetup", "names valueA valueB valueC valueD"},
    {"Game.SubEntryPickSetup", "count names"},
    {"Game.SummonMinionsAction", "spawnPoints minionPool bonusMinionA bonusMinionB baseSummonCount maxMinions"},
    {"Game.SummonPackAction", "packSize packContentIndex"},
    {"Game.SummonPairAction", "summonIndex summonRepeats"},
    {"Game.SurroundedSlamAction", "knockbackCells areaKnockbackCells power areaPower markTurns markValue "
                                  "slamEffectValue slamEffectTurns selfEffectFactor selfEffectTurns"},
    {"Game.SurvivalRecorder", "info view recorded"},
    {"Game.SweepStrikeAction", "power"},
    {"Game.SwipeTarget", "DragEnabled DragHandle"},
    {"Game.TaggedUnitBlastEffect", "healFraction"},
    {"Game.TapNotice", "message label"},
    {"Game.TargetEffectAction", "effectTurns"},
    {"Game.TargetInfoView",
     "fadeWidget healthFill previewFill healthLabel nameLabel portrait inspectedUnit inspectedObject memberValueLabel "
     "rateLabel powerLabel iconPrefab iconParent timer showTime colliderThreshold"},
    {"Game.TargetedPushStrikeAction", "damageFactor"},
    {"Game.TauntAuraEffect", "factor"},
    {"Game.TeamGearRevealScreen", "itemIcons extraObject"},
    {"Game.TeamMember", "id memberName colour trait traitName actor actorName actions choiceText"},
    {"Game.TeamRevealExit", "reveal"},
    {"Game.TeamRevealScreen", "memberCards namePlates plateGlows sparkle titleObject finalObject titleName"},
    {"Game.TeamSetupScreen",
     "memberButtons memberPortraits memberViews swatches selectedMember memberAnimation classLabel classDescription "
     "nameLabel nameInput infoTitle infoStats infoDescription infoIcon classes classIndex infoPanel animationTimer"},
    {"Game.TeamStrikeAction", "lastHoverCell"},
    {"Game.TeleportPad", "entryCell exitPoint"},
    {"Game.TendAction", "summonedHealFraction otherHealFraction"},
    {"Game.TextByteReader", "buffer position"},
    {"Game.TextSkipMark", "mark"},
    {"Game.TextTableSettings", "tableNames useSystemLanguage defaultLanguage"},
    {"Game.ThreatEntry", "memberId weight score unit"},
    {"Game.ThreatRushAction", "effectTurns effectValue"},
    {"Game.ThreeWaySwitch", "option0 option1 option2"},
    {"Game.TickerMessage", "text number duration group"},
    {"Game.TieredTextRecord",
     "firstText1 secondText1 number1 firstText2 secondText2 number2 firstText3 secondText3 number3"},
    {"Game.TimedChild", "firstValue secondValue showTime"},
    {"Game.TitleMenu",
     "continueButton emblem mainPanel quitButton spinnerA spinnerB saveButtons newGamePanel panelA panelB versionLabel "
     "savePanel saveNameLabel saveDateLabel saveProgressLabel playTimeLabel saveModeLabel frontRowViews backRowViews "
     "pageArrows selectedSave chosenMode selectedButton stickLatched mainButtons"},
    {"Game.TitleScreen", "afterEnding templateSprite atlases"},
    {"Game.TooltipTextFiller", "keyPrefix"},
    {"Game.TraitComponent", "runCount allowsCounter"},
    {"Game.TraitDefinition", "baseAttack baseAttackB baseMax baseThird baseMove baseCharge baseRate baseRateA "
                             "baseRateC baseRateB titleKey atlas spritePrefix idleVariants"},
    {"Game.TramplingChargeAction", "landingReach damageFactor effectTurns landingOffset"},
    {"Game.Traveller", "speed additiveScene prefab"},
    {"Game.TriggeredActionBase", "triggerKinds"},
    {"Game.TurnOrderBar", "entryPrefab turnMarker"},
    {"Game.TurnOrderEntry", "nameLabel portrait kindBadge healthBar healthLabel frame turnMarker roundIndicator1 "
                            "roundIndicator2 iconRow iconPrefab"},
    {"Game.TvFilterArcade", "fade"},
    {"Game.TvFilterArtefact", "value value2 value3"},
    {"Game.TvFilterBase", "shader time material"},
    {"Game.TvFilterCompressionFx", "value"},
    {"Game.TvFilterDistorted", "value2"},
    {"Game.TvFilterMirrored", "value"},
    {"Game.TvFilterPlanetMars", "value"},
    {"Game.TvFilterRgbDisplay", "value"},
    {"Game.TweenPathSpline", "points"},
    {"Game.TwinAfflictStrikeAction", "power effectValue firstFactor secondFactor effectTurns"},
    {"Game.TwinCueStrikeAction", "damageFactor"},
    {"Game.TypewriterLabel", "fullText label startDelay"},
    {"Game.UICamera",
     "raycastKind toColliderObject eventLayerMask processIn showDebugOverlay useMouse useTouch multiTouch useKeyboard "
     "useController keepTooltipOnMove tooltipDelay holdShowsTooltip mouseDragDistance mouseClickDistance "
     "touchDragDistance touchClickDistance rayLength horizontalNavAxis verticalNavAxis horizontalPanAxis "
     "verticalPanAxis scrollAxis submitKey altSubmitKey cancelKey altCancelKey hideCursorForKeys"},
    {"Game.UIDrawCall", "lowestDepth highestDepth ownerPanel panel clipTexture boundsFrozen"},
    {"Game.UIFont", "material uvRect fontData atlas replacement symbols engineFont engineFontSize engineFontStyle"},
    {"Game.UIInput", "value onChange label"},
    {"Game.UILabel", "text bitmapFont trueTypeFont fontSize fontStyle alignment embeddedCodes symbolMode overflowMode "
                     "useEllipsis spacingX spacingY maxLineCount"},
    {"Game.UIPopupList", "items onChange selection"},
    {"Game.UnitAI", "usePreferredAction unit mode turnRunning threatWeightA threatWeightB threatWeightC threatWeightD "
                    "threatWeightE threatWeightF rewardValue sightRadius meterBounty summonOptions"},
    {"Game.UnitAIRule", "action chance lowHealthRule lowHealthThreshold lowHealthBonus crowdRule crowdCount crowdBonus "
                        "targetCrowdRule targetCrowdCount targetCrowdBonus targeting"},
    {"Game.UnitEffectBase", "effectId tickPhase isHarmful turnsLeft countsDown leaveTurnFlags"},
    {"Game.UnitHealthFloorRule", "subject percent unitInfo"},
    {"Game.UnitScript", "triggerKind"},
    {"Game.UpgradeEntry", "price ownerPrice ownerRef requiredRef maxLevel ownerMaxLevel"},
    {"Game.UpgradeIndicator", "upgradeName targets"},
    {"Game.UpgradeNode", "price runCost minStage requirementA requirementB nextLevel stats"},
    {"Game.UpgradePanel", "pageIndex pageSize selectedSlot slotLabels slotWidgets ownedMarkers titleLabel detailsLabel "
                          "pageLabel buyLabel nodes"},
    {"Game.UpgradeScreen", "slotWidgets nameLabels levelLabels detailName detailDescription pricePanel priceLabel "
                           "lockedHint entries selectedIndex"},
    {"Game.ValueMarkerEffect", "value"},
    {"Game.Vector2Holder", "Value"},
    {"Game.VitalGuardEffect", "factor"},
    {"Game.VoicedKnockbackAction", "knockbackCells power"},
    {"Game.VoicedSelfEffectAction", "effectTurns effectFactor"},
    {"Game.VolleyAction", "power"},
    {"Game.VulnerableEffect", "factor"},
    {"Game.WeakenEffect", "powerScale"},
    {"Game.WebTextPanel", "label address"},
    {"Game.WhirlSweepAction", "damageFactor knockbackCells"},
    {"Game.WideSummonAction", "summonCount"},
    {"Game.WidgetAlpha", "alpha widget panel"},
    {"Game.WidgetBoundsFitter", "target left right bottom top"},
    {"Game.WidgetSize", "width height widget"},
    {"Game.WidgetTint", "colour widget"},
    {"Game.WithdrawalWatcher", "resolver unit delay"},
};

TEST(GameSerializedFields, EachClassStoresItsDeclaredFieldsInOrder)
{
    GameTestWorld world;
    ASSERT_TRUE(world.Started());
    // By full name, as the image lists them: a nested class's name leaves out its declaring class's.
    std::map<std::string, pravix::Class*> classes;
    for (pravix::Class* klass : pravix::FindImage("Game.dll")->GetClasses())
        classes[klass->fullName] = klass;
    for (const SerializedCase& entry : kSerializedCases)
    {
        SCOPED_TRACE(entry.className);
        pravix::Class* klass = classes[entry.className];
        ASSERT_NE(klass, nullptr);
        EXPECT_EQ(OwnSerializedFieldNames(klass), SplitFieldNames(entry.fields));
    }
}

// Every field the content's sources set on an object of a game script is one the script's class stores: a
// field its class left out would be dropped when the content is built.
TEST(GameSerializedFields, EveryFieldTheContentSetsOnAGameScriptIsStored)
{
    GameTestWorld world;
    ASSERT_TRUE(world.Started());
    const ScriptFieldWalk walk = WalkScriptFields(
        std::filesystem::path(TESSALY_CONTENT_DIR) / "Assets", "Game.dll",
        [](const JsonValue& fields)
        {
            return std::string(FindJsonMember(&fields, "m_Namespace")->GetString()) + "." +
                   FindJsonMember(&fields, "m_ClassName")->GetString();
        },
        [](const std::string& name) { return pravix::FindClassByFullName(name.c_str()); });
    EXPECT_EQ(walk.unstored, Names{});
    // The sample's scenes are made of game scripts; a walk that found none checked nothing.
    size_t objectsChecked = 0;
    for (const auto& [script, objects] : walk.objectsByScript)
        objectsChecked += objects;
    EXPECT_GT(objectsChecked, 100u);
    EXPECT_GT(walk.objectsByScript.size(), 50u);
}
} // namespace
