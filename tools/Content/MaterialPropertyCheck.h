#pragma once
#include <string>

#include "Runtime/Serialize/Json/JsonDocumentAllocator.h"

class JsonSourceDocument;

// A material may save only properties its shader declares: every name in its "m_SavedProperties"'
// "m_TexEnvs", "m_Floats" and "m_Colors" (fields in the JSON form, already converted) must be a property of
// the parsed form of the shader built from shaderSourcePath. The engine would keep an undeclared one saved
// where no pass ever reads it. False with "FILE:LINE: OBJECT: the shader "NAME" declares no property
// "PROPERTY"", or the reason the shader source does not read.
bool CheckMaterialProperties(const JsonSourceDocument& document, const JsonValue& fields, const std::string& fileName,
                             const std::string& objectName, const std::string& shaderSourcePath, std::string& error);
