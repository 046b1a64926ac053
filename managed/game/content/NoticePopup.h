#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A notice shown over the screens: it holds the pointer picker's focus while it shows and closes
// (destroys its object) on the confirm control or a tap on its button. Main thread only.
class NoticePopup : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(NoticePopup, TessalyEngine::PravixBehaviour)
public:
    NoticePopup() = default;

    static constexpr pravix::TextConstant<"Popups/Notice"> PrefabPath{};
    // The main camera's child the popup is placed under.
    static constexpr pravix::TextConstant<"Interface"> InterfaceRootPath{};

    // A new popup of the prefab under the main camera's interface object; null, with an error logged,
    // without the prefab or a main camera.
    static NoticePopup* Create();

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDestroy);
    // Its button's tap, while it holds the focus.
    PRAVIX_MESSAGE(void, Close);
};
} // namespace Game
