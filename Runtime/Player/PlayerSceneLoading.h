#pragma once

// Fills the player's scene-loading service with the scene manager and the preload manager.
void RegisterPlayerSceneLoading();
