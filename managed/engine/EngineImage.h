#pragma once

// The engine's managed image: every engine class joins it under this name, written only here.
#define TESSALY_ENGINE_IMAGE "TessalyEngine.dll"
