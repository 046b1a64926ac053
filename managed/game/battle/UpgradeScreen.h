#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteWidget;
class UILabel;
class UpgradeEntry;

// The upgrade screen: every upgrade of the upgrade folder in its slot, those not yet offered hidden;
// selecting one shows its texts and cost, buying it spends the currency and sets its level to the maximum.
class UpgradeScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UpgradeScreen, TessalyEngine::PravixBehaviour)
public:
    UpgradeScreen();

    static constexpr int32_t kNoSelection = -1;
    static constexpr TessalyEngine::Color kCompleteColor{0.3f, 0.3f, 0.3f, 1};
    static constexpr TessalyEngine::Color kStartedColor{0.8f, 0.7f, 0.1f, 1};
    static constexpr TessalyEngine::Color kUntouchedColor{1, 0.4f, 0.3f, 1};
    static constexpr TessalyEngine::Color kSelectedColor{1, 1, 0.8f, 1};
    // Apart from the profile's own upgrades, which are what these upgrades wait for.
    static constexpr pravix::TextConstant<"Improvements"> UpgradeFolder{};
    static constexpr pravix::TextConstant<"Not enough coins"> ShortTitle{};
    static constexpr pravix::TextConstant<"This upgrade needs more coins."> ShortText{};
    static constexpr pravix::TextConstant<"OK"> OkOption{};
    // "level/maximum".
    static pravix::String* LevelText(int32_t level, int32_t maximum);
    static TessalyEngine::Color LevelColor(int32_t level, int32_t maximum);

    PRAVIX_MESSAGE(void, Start) { Fill(); }
    // The upgrades of the upgrade folder, shown by ShowEntries.
    void Fill();
    // Each upgrade in its slot, the locked ones hidden, and nothing selected.
    void ShowEntries(pravix::List<pravix::Ref<UpgradeEntry>>* upgrades);
    PRAVIX_MESSAGE(void, Select, int32_t index);
    // Button handler; with nothing selected it does nothing.
    PRAVIX_MESSAGE(void, Buy);

    PRAVIX_FIELD(slotWidgets, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteWidget>>>);
    PRAVIX_FIELD(nameLabels, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(levelLabels, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(detailName, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(detailDescription, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(pricePanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(priceLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(lockedHint, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(entries, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UpgradeEntry>>>);
    PRAVIX_FIELD(selectedIndex, pravix::kFieldPublic, int32_t) = kNoSelection;

private:
    void PaintSlot(int32_t index, TessalyEngine::Color color);
    void ShowLevel(int32_t index);
};
} // namespace Game
