#include "managed/engine/GUIDrawArguments.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(Internal_DrawArguments) {}

ENGINE_VALUE_TYPE(Internal_DrawWithTextSelectionArguments)
{
    using Arguments = TessalyEngine::Internal_DrawWithTextSelectionArguments;
    c.Field("target", &Arguments::target);
    c.Field("position", &Arguments::position);
    c.Field("firstPos", &Arguments::firstPos);
    c.Field("lastPos", &Arguments::lastPos);
    c.Field("cursorColor", &Arguments::cursorColor);
    c.Field("selectionColor", &Arguments::selectionColor);
    c.Field("isHover", &Arguments::isHover);
    c.Field("isActive", &Arguments::isActive);
    c.Field("on", &Arguments::on);
    c.Field("hasKeyboardFocus", &Arguments::hasKeyboardFocus);
    c.Field("drawSelectionAsComposition", &Arguments::drawSelectionAsComposition);
}
