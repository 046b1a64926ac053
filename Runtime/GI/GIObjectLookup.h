#pragma once
#include <cstdint>

class Light;
class MeshRenderer;

// The loaded object of that instance id when its class is exactly the one GI works with (a derived
// class does not match); null otherwise. Nothing is loaded.
MeshRenderer* FindRendererForGI(int32_t instanceID);
Light* FindLightForGI(int32_t instanceID);
