#pragma once

// Makes the renderer's splash screen the player's splash service; player module start-up.
void RegisterPlayerSplashScreen();
