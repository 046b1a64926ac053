#pragma once
#include <cstdint>

#include "managed/engine/Color.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUIDrawArguments.h"
#include "managed/engine/Rect.h"

// The native side of the controls TessalyEngine.GUI runs natively and of TessalyEngine.GUIStyle's drawing
// calls, in the current GUI state. They take the style's record by address: a zero address raises the
// null-reference exception "GetRef". A null content draws as empty, with the warning "GUIContent is null.
// Use GUIContent.none.".
void GUIDoLabel(TessalyEngine::Rect* position, TessalyEngine::GUIContent* content, intptr_t style);
bool GUIDoButton(TessalyEngine::Rect* position, TessalyEngine::GUIContent* content, intptr_t style);

// The style in the state its flags pick.
void GUIStyleDraw(TessalyEngine::GUIContent* content, TessalyEngine::Internal_DrawArguments* arguments);
// The style with a text selection and, while it holds the keyboard, the cursor.
void GUIStyleDrawWithTextSelection(TessalyEngine::GUIContent* content,
                                   TessalyEngine::Internal_DrawWithTextSelectionArguments* arguments);
// The style as a control draws it (its hot, keyboard and hover state from the GUI state).
void GUIStyleDrawForControl(intptr_t style, TessalyEngine::Rect* position, TessalyEngine::GUIContent* content,
                            int32_t controlID, bool on);
// The same with the content in the prefix label's own record.
void GUIStyleDrawPrefixLabel(intptr_t style, TessalyEngine::Rect* position, TessalyEngine::GUIContent* content,
                             int32_t controlID, bool on);
void GUIStyleDrawCursor(intptr_t style, TessalyEngine::Rect* position, TessalyEngine::GUIContent* content,
                        int32_t characterIndex, TessalyEngine::Color* color);
