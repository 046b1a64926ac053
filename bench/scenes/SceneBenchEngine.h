#pragma once

// Registers the modules the scene benchmarks use and initialises their classes, once per process.
void StartSceneBenchEngine();
