#pragma once

// What the core and other modules call of the immediate-mode GUI module (IMGUIModule); the module adds
// its operations here. Reached through ImmediateGuiModuleInstance(), null when the module is absent.
class IIMGUI
{
public:
    virtual ~IIMGUI() = default;
};
