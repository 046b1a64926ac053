#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteWidget;

// Shows the widgets below it while its upgrade is active for the profile or is the upgrade panel's
// selection, and hides them otherwise. Without widgets below it, it disables itself.
class UpgradeIndicator : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UpgradeIndicator, TessalyEngine::PravixBehaviour)
public:
    UpgradeIndicator() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(upgradeName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(targets, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteWidget>>>);

private:
    void SetTargetsEnabled(bool enabled);
};
} // namespace Game
