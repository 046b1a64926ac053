#pragma once

// Installs the archive file system as the root's player data archive factory; the archive module's
// registration unit installs it, tests that mount a player data archive without start-up may too.
void RegisterArchivePlayerDataFactory();
void UnregisterArchivePlayerDataFactory();
