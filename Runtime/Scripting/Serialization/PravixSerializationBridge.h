#pragma once

// Gives the serialization layer's JSON form what it needs of the managed runtime: the one walk over
// a class's fields, managed objects, strings and arrays, and the class caches its lists join.
// The JSON module's callbacks join the module callback registry.
void InstallPravixSerializationBridge();
