#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ItemPack;
class SlotView;

// The workshop page that sells item packs: the packs the player's progress allows fill the screen's
// slots, and buying one draws five of its contents by weight into the inventory, shown one by one.
class PackShopPage : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PackShopPage, TessalyEngine::PravixBehaviour)
public:
    using PackList = pravix::List<pravix::Ref<ItemPack>>;

    PackShopPage();

    static constexpr int32_t kDraws = 5;
    static constexpr int32_t kShownContents = 5;
    static constexpr float kRevealSeconds = 0.5f;
    static constexpr pravix::TextConstant<"Packs"> PackFolder{};
    static constexpr pravix::TextConstant<""> TextPrefix{};
    static constexpr pravix::TextConstant<"\n"> LineSeparator{};
    static constexpr pravix::TextConstant<"packShortTitle"> ShortTitleKey{};
    static constexpr pravix::TextConstant<"packShortText"> ShortTextKey{};
    static constexpr pravix::TextConstant<"OK"> OkOption{};

    // The price less the reduction, as shown.
    static float ShownPrice(ItemPack* pack, float reduction);
    // The shown price rounded down.
    static int32_t ChargedPrice(ItemPack* pack, float reduction);
    // The content a roll from 0 to below the weights' sum lands on.
    static int32_t PickEntry(ItemPack* pack, int32_t roll);
    // Whether every weight is positive and every content a catalogue item: a pack the draw can end in.
    static bool CanDraw(ItemPack* pack);
    // The packs offered up to the save slot, lowest required slot first.
    static PackList* Offered(PackList* all, int32_t currentSlot);

    PRAVIX_MESSAGE(void, SetOwner, pravix::Object* screen);
    PRAVIX_MESSAGE(void, Select, int32_t slot);
    // Button handler.
    PRAVIX_MESSAGE(void, Buy);
    pravix::Routine MakeOpenRoutine();
    PRAVIX_MESSAGE(void, CloseResults);
    PRAVIX_MESSAGE(void, StopRoutines);

    PRAVIX_FIELD(owner, pravix::kFieldPublic, pravix::Ref<SlotView>);
    PRAVIX_FIELD(packs, pravix::kFieldPublic, pravix::Ref<PackList>);
    PRAVIX_FIELD(selectedIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(offerArea, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(resultArea, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(resultSlots, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>);
    PRAVIX_FIELD(buyButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

private:
    static float Reduction();
    void FillSlots();
};
} // namespace Game
