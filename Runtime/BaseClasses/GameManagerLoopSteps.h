#pragma once

// The per-frame updates of game managers that the player loop calls by table index; each does nothing
// while its manager is not loaded. Main thread only.
void NetworkManagerUpdate();
void MasterServerInterfaceUpdate();
