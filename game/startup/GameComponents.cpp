/*
 * Fills two separate registries, one with component types and one with record types, and builds
 * the libraries that read a data folder against them. GameLibraries owns all four objects: its
 * registries are constructed first, the libraries are constructed with references to what they
 * need, and only then does the constructor body run the two registration functions. Loading
 * therefore belongs after the constructor has returned, when both registries are full. The
 * engine's own types go in ahead of the game's in each registry.
 */
#include "game/startup/GameComponents.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/agents/AgentManager.h"
#include "game/agents/CharacterModel.h"
#include "game/agents/EmotionData.h"
#include "game/agents/EmotionManager.h"
#include "game/agents/EmotionTrigger.h"
#include "game/agents/EmotionTrigger_Out.h"
#include "game/agents/EmotionTrigger_Random.h"
#include "game/agents/EmotionTrigger_Target.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAgent.h"
#include "game/agents/NodeAgent_Character.h"
#include "game/agents/NodeAnchor.h"
#include "game/agents/NodeBackToAnchor.h"
#include "game/agents/NodeChoice.h"
#include "game/agents/NodeDestroy.h"
#include "game/agents/NodeGenerator.h"
#include "game/agents/NodeGroup.h"
#include "game/agents/NodeQueue.h"
#include "game/agents/NodeRandom.h"
#include "game/agents/NodeTeleport.h"
#include "game/agents/WaitingLine.h"
#include "game/core/AnalyticManager.h"
#include "game/core/CurrencyManager.h"
#include "game/core/Localization.h"
#include "game/core/LocalizedLabel.h"
#include "game/core/NotifManager.h"
#include "game/core/QualitySwitcher.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundService.h"
#include "game/decor/EarthSpinScript.h"
#include "game/decor/StepUnlocks.h"
#include "game/decor/TimerVisual.h"
#include "game/decor/UnlockableVisual.h"
#include "game/decor/Visual.h"
#include "game/decor/VisualData.h"
#include "game/decor/VisualLevel.h"
#include "game/decor/VisualLevelData.h"
#include "game/decor/VisualLoader.h"
#include "game/decor/VisualManager.h"
#include "game/economy/ExponentialCurveData.h"
#include "game/economy/LinearCurveData.h"
#include "game/economy/PercentageClampCurveData.h"
#include "game/economy/PercentageCurveData.h"
#include "game/economy/UpgradeData.h"
#include "game/economy/UpgradesData.h"
#include "game/economy/ZoneData.h"
#include "game/economy/ZoneGroup.h"
#include "game/economy/ZoneManager.h"
#include "game/economy/ZoneProbe.h"
#include "game/interface/BonusButton.h"
#include "game/interface/BonusView.h"
#include "game/interface/CameraFocusPoint.h"
#include "game/interface/Camera_QualitySwitcher.h"
#include "game/interface/ClickableZone.h"
#include "game/interface/CurrencyView.h"
#include "game/interface/DebugManager.h"
#include "game/interface/FXView.h"
#include "game/interface/InputManager.h"
#include "game/interface/InterfaceView.h"
#include "game/interface/MainCamera.h"
#include "game/interface/MainMenuView.h"
#include "game/interface/MenuBonusView.h"
#include "game/interface/MenuColumns.h"
#include "game/interface/MenuMissionView.h"
#include "game/interface/MenuStackBonusView.h"
#include "game/interface/MissionUIComponent.h"
#include "game/interface/MissionView.h"
#include "game/interface/MonetizationManager.h"
#include "game/interface/OfflineEarningsView.h"
#include "game/interface/PrestigeComponent.h"
#include "game/interface/PrestigeView.h"
#include "game/interface/RewardedVideoButton.h"
#include "game/interface/ScriptType.h"
#include "game/interface/ScriptTypeData.h"
#include "game/interface/ScriptTypeManager.h"
#include "game/interface/SettingsView.h"
#include "game/interface/SpeechView.h"
#include "game/interface/StackBonusView.h"
#include "game/interface/TextManager.h"
#include "game/interface/UIBinding.h"
#include "game/interface/UICategoryButton.h"
#include "game/interface/UIFullLevelUpgradeCategory.h"
#include "game/interface/UIFullUpgradeCategory.h"
#include "game/interface/UISlider.h"
#include "game/interface/UIUpgrade.h"
#include "game/interface/UIZoneCategoriesInterface.h"
#include "game/interface/UIZoneFullLevelInterface.h"
#include "game/interface/UpgradeHint.h"
#include "game/progression/BonusData.h"
#include "game/progression/BonusManager.h"
#include "game/progression/BonusStackable.h"
#include "game/progression/CashbackBonus.h"
#include "game/progression/CinemaRoomTutoStep.h"
#include "game/progression/EarningsMultiplierBonus.h"
#include "game/progression/FinalStepTuto.h"
#include "game/progression/Mission.h"
#include "game/progression/MissionDatas.h"
#include "game/progression/MissionManager.h"
#include "game/progression/OfflineEarningsManager.h"
#include "game/progression/ParkingTutoStep.h"
#include "game/progression/PrestigeData.h"
#include "game/progression/PrestigeManager.h"
#include "game/progression/Prestige_MatSwitcher.h"
#include "game/progression/SnackTutoStep.h"
#include "game/progression/SpeedUpBonus.h"
#include "game/progression/TicketSaleTutoStep.h"
#include "game/progression/TutorialManager.h"
#include "game/progression/VIPBonus.h"
#include "game/startup/GameManager.h"
#include "game/startup/Preload.h"
#include "game/venues/CinemaFlat.h"
#include "game/venues/CinemaRoomZone.h"
#include "game/venues/CinemaSeat.h"
#include "game/venues/CinemaTheater.h"
#include "game/venues/CinemaTheaterLane.h"
#include "game/venues/CinemaUnlockButton.h"
#include "game/venues/CinemaZoneGroup.h"
#include "game/venues/Collector.h"
#include "game/venues/FoodDrinkZone.h"
#include "game/venues/FoodDrinkZoneGroup.h"
#include "game/venues/ParkingSlot.h"
#include "game/venues/ParkingZone.h"
#include "game/venues/QueueSlot.h"
#include "game/venues/RoomNamePlate.h"
#include "game/venues/RoomScreen.h"
#include "game/venues/RoomZoneData.h"
#include "game/venues/TicketOfficeZone.h"
#include "game/venues/TicketOffice_WaitLine.h"
#include "game/widgets/CircleFillBar.h"
#include "game/widgets/CoinAnimation.h"
#include "game/widgets/FXManager.h"
#include "game/widgets/FillbarUI.h"
#include "game/widgets/PulseEffect.h"
#include "game/widgets/ScaleEffect.h"
#include "game/widgets/ScaleEffectData.h"
#include "game/widgets/SelfDestroy.h"
#include "game/widgets/ToggleButton.h"
#include "game/widgets/UIFullUpgradeButton.h"

namespace game {

// A new component needs its header included above and one line here. Dropping a line leaves the
// scenes and templates that name the type with nothing in this registry to create it from, and the
// compiler cannot notice, since the link is text in a data file. The group headings below are for
// reading only: they do not reach the registry, and they do not always match the folder a type's
// header is in.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // Engine components the game's scenes use.
    engine::RegisterRenderComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    // Render, physics and UI types each come from their own engine function, so a component added
    // to one of those engine modules is registered there and not in the lists below.
    engine::RegisterUIComponents(registry);
    // --- core ---
    registry.Register<Preload>();
    registry.Register<Localization>();
    registry.Register<LocalizedLabel>();
    // GameManager, like Preload above, has its header in game/startup, not in game/core.
    registry.Register<GameManager>();
    registry.Register<SaveManager>();
    registry.Register<CurrencyManager>();
    // The view sits beside the manager it is named after, but its header is in game/interface.
    registry.Register<CurrencyView>();
    registry.Register<SoundService>();
    registry.Register<AnalyticManager>();
    registry.Register<NotifManager>();
    registry.Register<QualitySwitcher>();
    // --- economy ---
    registry.Register<ZoneManager>();
    registry.Register<ZoneGroup>();
    registry.Register<ZoneProbe>();
    // From here to EarthSpinScript the headers are in game/decor, although the types are listed
    // with the economy.
    registry.Register<VisualManager>();
    registry.Register<VisualLevel>();
    registry.Register<Visual>();
    registry.Register<UnlockableVisual>();
    registry.Register<StepUnlocks>();
    registry.Register<VisualLoader>();
    registry.Register<TimerVisual>();
    registry.Register<EarthSpinScript>();
    // --- agents ---
    registry.Register<AgentManager>();
    registry.Register<Node>();
    // NodeAgent and NodeAgent_Character, further down, are two entries: a data file picks one or
    // the other by its type.
    registry.Register<NodeAgent>();
    registry.Register<NodeQueue>();
    registry.Register<NodeChoice>();
    registry.Register<NodeGroup>();
    registry.Register<NodeTeleport>();
    registry.Register<NodeDestroy>();
    registry.Register<NodeRandom>();
    registry.Register<NodeGenerator>();
    registry.Register<NodeAnchor>();
    registry.Register<NodeBackToAnchor>();
    registry.Register<WaitingLine>();
    registry.Register<NodeAgent_Character>();
    registry.Register<CharacterModel>();
    registry.Register<EmotionManager>();
    // The plain trigger is registered as a type of its own next to its three suffixed companions,
    // so a data file can name any of the four.
    registry.Register<EmotionTrigger>();
    registry.Register<EmotionTrigger_Out>();
    registry.Register<EmotionTrigger_Target>();
    registry.Register<EmotionTrigger_Random>();
    // --- venues ---
    registry.Register<ParkingZone>();
    registry.Register<ParkingSlot>();
    registry.Register<Collector>();
    registry.Register<TicketOfficeZone>();
    // Not to be confused with WaitingLine in the agents group: the two are separate types with
    // separate headers, and a scene has to name the right one.
    registry.Register<TicketOffice_WaitLine>();
    registry.Register<QueueSlot>();
    registry.Register<FoodDrinkZone>();
    registry.Register<FoodDrinkZoneGroup>();
    // ZoneGroup, FoodDrinkZoneGroup and CinemaZoneGroup are three separate entries; the first is
    // registered with the economy.
    registry.Register<CinemaZoneGroup>();
    registry.Register<CinemaRoomZone>();
    registry.Register<CinemaUnlockButton>();
    registry.Register<CinemaFlat>();
    registry.Register<CinemaTheater>();
    registry.Register<CinemaTheaterLane>();
    registry.Register<CinemaSeat>();
    registry.Register<RoomScreen>();
    // --- progression ---
    registry.Register<TutorialManager>();
    registry.Register<ParkingTutoStep>();
    registry.Register<TicketSaleTutoStep>();
    registry.Register<SnackTutoStep>();
    registry.Register<CinemaRoomTutoStep>();
    registry.Register<FinalStepTuto>();
    registry.Register<OfflineEarningsManager>();
    // This view, PrestigeView and PrestigeComponent have their headers in game/interface and are
    // listed here next to the managers of the same features.
    registry.Register<OfflineEarningsView>();
    registry.Register<PrestigeManager>();
    registry.Register<PrestigeView>();
    registry.Register<PrestigeComponent>();
    registry.Register<Prestige_MatSwitcher>();
    registry.Register<BonusManager>();
    registry.Register<BonusStackable>();
    registry.Register<SpeedUpBonus>();
    registry.Register<EarningsMultiplierBonus>();
    // VIPBonus extends Bonus, which has no line of its own here: registering the derived type does
    // not make the name Bonus available to data files.
    registry.Register<VIPBonus>();
    registry.Register<CashbackBonus>();
    registry.Register<MissionManager>();
    // No header included above is named after MissionUpgrade, MissionAgentReach, MissionGold or
    // MissionUnlock, so search for the class names rather than for files.
    registry.Register<MissionUpgrade>();
    registry.Register<MissionAgentReach>();
    registry.Register<MissionGold>();
    registry.Register<MissionUnlock>();
    // --- interface ---
    registry.Register<InputManager>();
    registry.Register<MainCamera>();
    registry.Register<ClickableZone>();
    registry.Register<CameraFocusPoint>();
    registry.Register<Camera_QualitySwitcher>();
    registry.Register<DebugManager>();
    registry.Register<MainMenuView>();
    registry.Register<SettingsView>();
    registry.Register<ToggleButton>();
    registry.Register<UISlider>();
    registry.Register<InterfaceView>();
    // FXManager is a widget by folder, while FXView on the next line comes from game/interface.
    // The four entries after them, CoinAnimation to PulseEffect, are from game/widgets again.
    registry.Register<FXManager>();
    registry.Register<FXView>();
    registry.Register<CoinAnimation>();
    registry.Register<SelfDestroy>();
    registry.Register<ScaleEffect>();
    registry.Register<PulseEffect>();
    registry.Register<UIBinding>();
    registry.Register<MenuColumns>();
    registry.Register<UpgradeHint>();
    // The only entry of this group whose header is in game/venues.
    registry.Register<RoomNamePlate>();
    registry.Register<MonetizationManager>();
    registry.Register<RewardedVideoButton>();
    registry.Register<UIZoneFullLevelInterface>();
    // Three names here differ by one word: UIFullUpgradeCategory, UIFullLevelUpgradeCategory and
    // UIFullUpgradeButton. Each is its own type, so check the whole name when editing a data file.
    registry.Register<UIFullUpgradeCategory>();
    registry.Register<UIFullLevelUpgradeCategory>();
    registry.Register<UIFullUpgradeButton>();
    registry.Register<FillbarUI>();
    registry.Register<UIZoneCategoriesInterface>();
    registry.Register<UICategoryButton>();
    registry.Register<UIUpgrade>();
    registry.Register<CircleFillBar>();
    registry.Register<BonusButton>();
    // The bonus, stack bonus and mission views each come as a pair, one with the Menu prefix and
    // one without. Both halves need their line, since registering one does not cover the other.
    registry.Register<MenuBonusView>();
    registry.Register<BonusView>();
    registry.Register<StackBonusView>();
    registry.Register<MenuStackBonusView>();
    registry.Register<MenuMissionView>();
    registry.Register<MissionView>();
    registry.Register<MissionUIComponent>();
    registry.Register<SpeechView>();
    registry.Register<ScriptType>();
    registry.Register<ScriptTypeManager>();
    registry.Register<TextManager>();
}

// Records go to their own registry, apart from the components. ScaleEffectData belongs here while
// ScaleEffect belongs above, and a record type added to the component list would not be in the
// registry that RecordLibrary is given.
void RegisterGameRecords(engine::RecordRegistry& registry) {
    // Engine records the game's data uses.
    engine::RegisterRenderRecords(registry);
    // --- agents ---
    registry.Register<EmotionData>();
    // --- economy ---
    registry.Register<ExponentialCurveData>();
    registry.Register<LinearCurveData>();
    registry.Register<PercentageCurveData>();
    registry.Register<PercentageClampCurveData>();
    // This type and VisualData have their headers in game/decor, like the visual components.
    registry.Register<VisualLevelData>();
    registry.Register<VisualData>();
    // UpgradeData and UpgradesData differ by one letter and are both needed, as are MissionData
    // and MissionDatas below.
    registry.Register<UpgradeData>();
    registry.Register<UpgradesData>();
    registry.Register<ZoneData>();
    // --- venues ---
    registry.Register<RoomZoneData>();
    // --- progression ---
    registry.Register<PrestigeData>();
    registry.Register<BonusData>();
    registry.Register<MissionData>();
    registry.Register<MissionDatas>();
    // --- interface ---
    registry.Register<ScaleEffectData>();
    registry.Register<ScriptTypeData>();
}

// Members are built in the order the struct declares them, whatever the order written here:
// components, recordTypes, records, templates. Each library thus receives references to objects
// that already exist, and moving a declaration in the header could break that. Destruction runs
// backwards, so templates goes before the records and registries it was given. With dataDir
// "data", records gets data/records and data/resources, while templates gets data itself.
GameLibraries::GameLibraries(const std::filesystem::path& dataDir)
    : records(recordTypes, dataDir / "records", dataDir / "resources"), templates(dataDir, components, records) {
    // Runs after both libraries are constructed, so their constructors are handed registries that
    // are still empty and cannot look up a game type there.
    RegisterGameComponents(components);
    RegisterGameRecords(recordTypes);
}

}  // namespace game
