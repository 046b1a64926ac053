#pragma once

// Registers the player's resource worker service: the built-in resource list and the background
// worker queue, which start-up, the player loop and shut-down reach through it.
void RegisterPlayerResourceWorkers();
