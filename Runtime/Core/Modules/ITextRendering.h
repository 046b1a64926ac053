#pragma once

// What the core and other modules call of the text rendering module (TextRenderingModule); the module
// adds its operations here. Reached through TextRenderingModuleInstance(), null when the module is absent.
namespace TextRendering
{
class ITextRendering
{
public:
    virtual ~ITextRendering() = default;
};
} // namespace TextRendering
