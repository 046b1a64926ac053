#pragma once

namespace TextRendering
{
class Font;
}

namespace fonttests
{
// Two fonts of the test font's data made after the text rendering start-up and before the OpenGL ES
// device, kept for the whole run.
TextRendering::Font* FontMadeBeforeTheDevice(int index);
} // namespace fonttests
