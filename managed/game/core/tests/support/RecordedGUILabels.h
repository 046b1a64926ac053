#pragma once
#include <string>
#include <vector>

#include "managed/engine/Color.h"
#include "managed/engine/Rect.h"

namespace Game
{
// One label a GUI pass drew: where, what and in the text colour set last.
struct RecordedGUILabel
{
    TessalyEngine::Rect rect;
    std::string text;
    TessalyEngine::Color colour;
};

// Stands in for the engine's side of a GUI pass: a pass is always running, labels are recorded and text
// colours remembered, and the default skin is current. Call it before the binary's first GUI call (the
// internal-call wrappers keep the first function they resolve).
void RecordGUILabels();

// The labels drawn since the last clear, in the order drawn.
std::vector<RecordedGUILabel>& RecordedGUILabels();

// The first label drawn at the point, or one with the text "<none>".
RecordedGUILabel RecordedGUILabelAt(float x, float y);

// Buttons are recorded the same way (no colour), and none is ever pressed. Kept apart from the labels'
// recording for the binaries whose tests press buttons through the engine.
void RecordGUIButtons();
std::vector<RecordedGUILabel>& RecordedGUIButtons();
} // namespace Game
