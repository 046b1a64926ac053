#include "managed/engine/GUIDrawArguments.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(Internal_DrawArguments)
{
    c.Field("target", &TessalyEngine::Internal_DrawArguments::target);
    c.Field("position", &TessalyEngine::Internal_DrawArguments::position);
    c.Field("isHover", &TessalyEngine::Internal_DrawArguments::isHover);
    c.Field("isActive", &TessalyEngine::Internal_DrawArguments::isActive);
    c.Field("on", &TessalyEngine::Internal_DrawArguments::on);
    c.Field("hasKeyboardFocus", &TessalyEngine::Internal_DrawArguments::hasKeyboardFocus);
}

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
