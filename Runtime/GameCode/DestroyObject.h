#pragma once

class GameObject;
class Object;

// Destroys an object at once: a plain object, a component, or a game object with its components and
// its whole transform subtree. Refuses, with an error in the log and nothing changed, wherever the
// destruction would corrupt the object graph. Main thread only.
void DestroyObjectChecked(Object* object, bool force);
// False, with an error, while the object is marked as not destroyable now.
bool CanDestroyNow(Object* object);
// The teardown of a game object and its subtree; refused whole while any object of the subtree is
// being activated or deactivated.
void DestroyGameObjectHierarchy(GameObject& gameObject);
