#pragma once

class Behaviour;
class RenderTexture;

// Draws the camera's image from the source into the destination on behalf of a script.
using ImageFilterCallback = void (*)(Behaviour* component, RenderTexture* source, RenderTexture* destination);

// One script's image filter on a camera; the flags come from the script class's attributes.
struct ImageFilter
{
    Behaviour* component = nullptr;
    ImageFilterCallback callback = nullptr;
    bool transformsToLDR = false;
    bool afterOpaque = false;
};
