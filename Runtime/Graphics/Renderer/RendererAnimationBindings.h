#pragma once

class Object;

// The receive-shadows property as a float: 1 or 0; any value further than 0.001 from 0 turns it on.
float RendererReceiveShadowsGetter(Object* renderer);
void RendererReceiveShadowsSetter(Object* renderer, float value);

// Registers the renderer's bindings (material slots, material properties, receive shadows) and the sprite
// renderer's (its sprite) with the animation module when it is there; the clean-up frees them. Module
// start-up and clean-up.
void RegisterRendererAnimationBindings();
void UnregisterRendererAnimationBindings();
