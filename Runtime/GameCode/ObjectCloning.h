#pragma once

class Object;
class Transform;
struct Vector3f;
struct Quaternionf;

// Deep copies at run time: a game object with its transform subtree and every component, a component
// (which copies its game object's subtree and returns the copy of itself), or a stand-alone object.
// References among the copied objects are redirected to the copies; everything else stays. Each
// returns the copy, named after the source with "(Clone)" appended, or null when nothing was copied.
// Main thread only.
Object* CloneObject(Object& source);
Object* CloneObjectWithParent(Object& source, Transform& parent, bool keepWorldPose);
Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation);
Object* InstantiateObjectWithParent(Object& source, Transform& parent, const Vector3f& position,
                                    const Quaternionf& rotation);

// Gives the copy's transform the source's world position, rotation and scale.
void CopyWorldPose(Object& source, Object& copy);
