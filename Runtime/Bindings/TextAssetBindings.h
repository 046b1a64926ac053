#pragma once
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

// The native side of TessalyEngine.TextAsset: its stored bytes as text and as bytes. A null or destroyed
// text asset raises the empty null-reference exception.

// UTF-8 up to the first zero byte.
pravix::String* TextAssetGetText(pravix::Object* self);
// Every byte, zero bytes included; an empty asset gives an empty array.
pravix::Object* TextAssetGetBytes(pravix::Object* self);
