#pragma once

struct ClassTypeRecord;
class TypeTree;

// The layout a new object of the class is stored with in this build; false when the class makes no
// objects. Main thread: an object is created and destroyed.
bool GenerateClassLayout(const ClassTypeRecord& type, TypeTree& tree);
