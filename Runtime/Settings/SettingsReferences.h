#pragma once
#include "Runtime/Serialize/Assets/RenderSettings.h"

// References the settings store to assets whose classes belong to higher modules: one instance id
// each, framed under the stored reference type.
inline constexpr char kPPtrSpriteTypeName[] = "PPtr<Sprite>";
inline constexpr char kPPtrShaderTypeName[] = "PPtr<Shader>";
inline constexpr char kPPtrShaderVariantCollectionTypeName[] = "PPtr<ShaderVariantCollection>";
inline constexpr char kPPtrObjectTypeName[] = "PPtr<Object>";

using Texture2DReference = RenderAssetReference<kPPtrTexture2DTypeName>;
using SpriteReference = RenderAssetReference<kPPtrSpriteTypeName>;
using ShaderReference = RenderAssetReference<kPPtrShaderTypeName>;
using ShaderVariantCollectionReference = RenderAssetReference<kPPtrShaderVariantCollectionTypeName>;
using MaterialReference = RenderAssetReference<kPPtrMaterialTypeName>;
using ObjectReference = RenderAssetReference<kPPtrObjectTypeName>;
