#pragma once

class Camera;
class Shader;
class Transform;

// The start-up the camera's Mesa benchmarks share, once per process: the modules as the player starts them,
// then the class numbering, which must not run twice.
void StartCameraBenchModules();

// A shader asset the content tool wrote for the tests, read and made ready to draw; the process keeps it.
Shader* LoadBenchShader(const char* name);

// A disabled camera on a game object of its own that clears to its colour and draws into the main Mesa
// target, its aspect the target's; the caller sets its projection and, through *transform when asked, its pose.
Camera* NewMainTargetCamera(Transform** transform = nullptr);
