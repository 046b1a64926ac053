#include "managed/game/world/HudProbe.h"

#include <cstdio>
#include <string>

#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(HudProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void HudProbe::Say(pravix::String* message)
{
    const std::string line = GetGameObject()->GetName()->ToUTF8() + ": " + message->ToUTF8();
    TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(line.c_str()));
}

void HudProbe::Awake()
{
    ContentDatabase::currentEntry = entry;
}

void HudProbe::Update()
{
    // The feed finds its popup parent in its Start, so the texts are asked for from the first Update on.
    if (m_Asked)
        return;
    m_Asked = true;
    m_AskedAt = TessalyEngine::Time::GetTime();
    for (int32_t i = 0; i < texts->Count(); i++)
        feed->ShowText((*texts)[i], false);
}

void HudProbe::LateUpdate()
{
    if (!m_Asked)
        return;
    // After the frame's routines, which make the delayed popups. A new popup is the popup parent's last child; the
    // texts come at least a second apart.
    TessalyEngine::Transform* popups = feed->textPopupParent->GetTransform();
    const int32_t count = popups->GetChildCount();
    if (count == 0)
        return;
    TessalyEngine::Transform* newest = popups->GetChild(count - 1);
    if (newest->GetInstanceID() == m_LastPopup)
        return;
    m_LastPopup = newest->GetInstanceID();
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), " at %.2f s", TessalyEngine::Time::GetTime() - m_AskedAt);
    Say(pravix::String::Concat(newest->GetComponent<UILabel>()->GetText(), pravix::String::FromUTF8(seconds)));
    if (++m_Seen == texts->Count())
        feed->StartCoroutine(feed->MakeFadeInRoutine(fadeSeconds, fadeRed, fadeGreen, fadeBlue, 1).Get());
}
} // namespace Game
