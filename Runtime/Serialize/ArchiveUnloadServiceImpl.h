#pragma once

// Registers the persistent manager's side of unloading an asset bundle's archive; the serialization
// module's unit calls it. Each call reaches the manager alive at that moment, so the registration
// outlives manager restarts.
void RegisterArchiveUnloadService();
