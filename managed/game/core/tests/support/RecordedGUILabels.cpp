#include "managed/game/core/tests/support/RecordedGUILabels.h"

#include <cstdint>

#include "Platform/Pravix/InternalCalls.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStyleState.h"
#include "managed/engine/ScriptableObject.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::Rect;

Color& LastTextColour()
{
    static Color colour;
    return colour;
}

int32_t InsidePass()
{
    return 1;
}

void RecordLabel(Rect* position, TessalyEngine::GUIContent* content, intptr_t)
{
    RecordedGUILabels().push_back({*position, content->GetText()->ToUTF8(), LastTextColour()});
}

bool RecordButton(Rect* position, TessalyEngine::GUIContent* content, intptr_t)
{
    RecordedGUIButtons().push_back({*position, content->GetText()->ToUTF8(), Color(0, 0, 0, 0)});
    return false;
}

void RememberTextColour(TessalyEngine::GUIStyleState*, Color* colour)
{
    LastTextColour() = *colour;
}
} // namespace

void RecordGUILabels()
{
    pravix::RegisterInternalCall("TessalyEngine.GUIUtility::Internal_GetGUIDepth()",
                                 reinterpret_cast<const void*>(&InsidePass));
    pravix::RegisterInternalCall(
        "TessalyEngine.GUI::INTERNAL_CALL_DoLabel(TessalyEngine.Rect&,TessalyEngine.GUIContent,System.IntPtr)",
        reinterpret_cast<const void*>(&RecordLabel));
    pravix::RegisterInternalCall("TessalyEngine.GUIStyleState::INTERNAL_set_textColor(TessalyEngine.Color&)",
                                 reinterpret_cast<const void*>(&RememberTextColour));
    TessalyEngine::GUI::SetSkin(TessalyEngine::ScriptableObject::CreateInstance<TessalyEngine::GUISkin>());
    RecordedGUILabels().clear();
}

std::vector<RecordedGUILabel>& RecordedGUILabels()
{
    static std::vector<RecordedGUILabel> labels;
    return labels;
}

void RecordGUIButtons()
{
    pravix::RegisterInternalCall(
        "TessalyEngine.GUI::INTERNAL_CALL_DoButton(TessalyEngine.Rect&,TessalyEngine.GUIContent,System.IntPtr)",
        reinterpret_cast<const void*>(&RecordButton));
    RecordedGUIButtons().clear();
}

std::vector<RecordedGUILabel>& RecordedGUIButtons()
{
    static std::vector<RecordedGUILabel> buttons;
    return buttons;
}

RecordedGUILabel RecordedGUILabelAt(float x, float y)
{
    for (const RecordedGUILabel& label : RecordedGUILabels())
        if (label.rect.x == x && label.rect.y == y)
            return label;
    return {Rect(0, 0, 0, 0), "<none>", Color(0, 0, 0, 0)};
}
} // namespace Game
