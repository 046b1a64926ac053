#pragma once

class Shader;

// The start-up the camera's Mesa benchmarks share, once per process: the modules as the player starts them,
// then the class numbering, which must not run twice.
void StartCameraBenchModules();

// A shader asset the content tool wrote for the tests, read and made ready to draw; the process keeps it.
Shader* LoadBenchShader(const char* name);
