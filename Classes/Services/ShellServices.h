#pragma once

// Plugs the shell's services into the engine: web connections as the download transport, the
// internal calls of Game Center and notifications, and Game Center's per-frame delivery step. The
// shell calls it once at start-up, after the player loop's own steps are registered.
void RegisterShellServices();
