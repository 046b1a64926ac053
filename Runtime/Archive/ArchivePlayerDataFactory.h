#pragma once

// Installs the archive file system as the root's player data archive factory. The module's
// registration with the init and clean-up registry calls these; start-up code that runs before the
// registry (or tests) may call them directly.
void RegisterArchivePlayerDataFactory();
void UnregisterArchivePlayerDataFactory();
