#include "Runtime/Serialize/Json/JsonReadTransfer.h"

#include <cinttypes>
#include <cstdio>

#include <rapidjson/error/en.h>

#include "Runtime/BaseClasses/ClassTypeRecord.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/StringComparison.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

namespace
{
constexpr unsigned kJsonParseFlags = rapidjson::kParseNanAndInfFlag;
}

JsonReadTransfer::JsonReadTransfer(const char* text, uint32_t flags, MemLabel label, bool parseInPlace)
    : TransferCommon(flags, label), m_MetaFlags(kMemTempAlloc), m_Document(nullptr, 1024)
{
    m_MetaFlags.reserve(64);
    m_MetaFlags.push_back({-1, 0});
    if (text == nullptr)
        text = "";
    if (parseInPlace)
        m_Document.ParseInsitu<kJsonParseFlags>(const_cast<char*>(text));
    else
        m_Document.Parse<kJsonParseFlags>(text);
    if (m_Document.HasParseError())
    {
        // The caller is told (IsValid) instead of silently getting defaults for every field.
        ErrorString(FormatToString("JSON parse error at offset %zu: %s", m_Document.GetErrorOffset(),
                                   rapidjson::GetParseError_En(m_Document.GetParseError()))
                        .c_str());
        m_Document.SetNull();
    }
    else
    {
        m_Valid = true;
    }
    m_Current = &m_Document;
}

const JsonReadTransfer::Value* JsonReadTransfer::FindNode(const Value* node, const char* key)
{
    if (node == nullptr)
        return nullptr;
    if (node->IsObject())
    {
        if (key == nullptr)
            return nullptr;
        const size_t keyLength = std::strlen(key);
        for (auto member = node->MemberBegin(); member != node->MemberEnd(); ++member)
        {
            if (member->name.GetStringLength() == keyLength &&
                std::memcmp(member->name.GetString(), key, keyLength) == 0)
                return &member->value;
        }
        return nullptr;
    }
    if (node->IsArray())
    {
        if (m_ArrayCursor >= node->Size())
            return nullptr;
        return &(*node)[m_ArrayCursor++];
    }
    return nullptr;
}

const JsonReadTransfer::Value* JsonReadTransfer::FindNodeWithRenames(const char* key)
{
    const Value* found = FindNode(m_Current, key);
    if (found != nullptr || m_TypeName == nullptr || key == nullptr)
        return found;
    const RenamedFieldRegistry::OldNameSet* oldNames = FindRenamedFieldSet(GetRenamedFieldRegistry(), m_TypeName, key);
    if (oldNames == nullptr)
        return nullptr;
    for (const std::string& oldName : *oldNames)
    {
        found = FindNode(m_Current, oldName.c_str());
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

int JsonReadTransfer::GetDataVersion()
{
    MetaFlagEntry& top = m_MetaFlags.back();
    if (top.version != -1)
        return top.version;
    int version = 1;
    const Value* node = FindNode(m_Current, "serializedVersion");
    if (node != nullptr)
    {
        if (node->IsInt())
            version = node->GetInt();
        else if (node->IsNumber())
            version = ReadSmallInteger<int32_t>(*node);
        else if (node->IsString())
            version = static_cast<int>(ParseDecimalInt(node->GetString()));
    }
    top.version = version;
    return version;
}

float JsonReadTransfer::ReadFloat(const Value& node)
{
    if (node.IsNumber())
        return static_cast<float>(node.GetDouble());
    if (node.IsString())
        return ParseFloat(node.GetString());
    return 0.0f;
}

double JsonReadTransfer::ReadDouble(const Value& node)
{
    if (node.IsNumber())
        return node.GetDouble();
    if (node.IsString())
        return static_cast<double>(ParseFloat(node.GetString()));
    return 0.0;
}

bool JsonReadTransfer::ReadBool(const Value& node)
{
    if (node.IsBool())
        return node.GetBool();
    if (node.IsString())
        return CompareIgnoreCaseAscii(node.GetString(), "true") == 0;
    if (node.IsNumber())
        return node.GetDouble() != 0.0;
    return false;
}

std::string JsonReadTransfer::ReadString(const Value& node)
{
    char text[512];
    if (node.IsString())
        return std::string(node.GetString(), node.GetStringLength());
    if (node.IsBool())
        return node.GetBool() ? "true" : "false";
    if (node.IsInt())
        std::snprintf(text, sizeof(text), "%i", node.GetInt());
    else if (node.IsUint())
        std::snprintf(text, sizeof(text), "%u", node.GetUint());
    else if (node.IsInt64())
        std::snprintf(text, sizeof(text), "%" PRId64, node.GetInt64());
    else if (node.IsUint64())
        std::snprintf(text, sizeof(text), "%" PRIu64, node.GetUint64());
    else if (node.IsDouble())
        std::snprintf(text, sizeof(text), "%f", node.GetDouble());
    else
        return std::string();
    return std::string(text);
}

void JsonReadTransfer::ReadCurve(AnimationCurve& curve)
{
    dynamic_array<Keyframe> keys(kMemTempAlloc);
    keys.assign(curve.GetKeys().begin(), curve.GetKeys().end());
    int32_t preInfinity = curve.GetPreInfinity();
    int32_t postInfinity = curve.GetPostInfinity();
    int32_t rotationOrder = curve.GetRotationOrder();
    Transfer(keys, "m_Curve", 1);
    const bool keysRead = m_DidReadLastProperty;
    Transfer(preInfinity, "m_PreInfinity", 1);
    Transfer(postInfinity, "m_PostInfinity", 1);
    Transfer(rotationOrder, "m_RotationOrder", 1);
    if (keysRead)
        curve.Assign(keys.begin(), keys.end());
    curve.SetPreInfinity(static_cast<CurveWrapMode>(preInfinity));
    curve.SetPostInfinity(static_cast<CurveWrapMode>(postInfinity));
    curve.SetRotationOrder(rotationOrder);
    curve.ResetEvaluationCaches();
}

int32_t JsonReadTransfer::ReadReferenceInstanceID()
{
    if ((m_Flags & kJsonFileLocalReferences) != 0)
    {
        int32_t fileID = 0;
        int64_t pathID = 0;
        Transfer(fileID, "m_FileID", 1);
        Transfer(pathID, "m_PathID", 1);
        return InstanceIDFromLocalFileID(fileID, pathID);
    }
    int32_t instanceID = 0;
    int64_t pathID = 0;
    Transfer(instanceID, "m_FileID", 1);
    Transfer(pathID, "m_PathID", 1);
    return instanceID;
}

int32_t JsonReadTransfer::CheckReferencedClass(int32_t instanceID, const ClassTypeRecord& expected)
{
    if (instanceID == 0)
        return 0;
    Object* object = InstanceIDToObjectThreadSafe(instanceID, 0);
    if (object != nullptr && object->IsDerivedFrom(expected))
        return instanceID;
    ErrorString(FormatToString("JSON reference to instance %d is not a live object of class %s; read as null.",
                               instanceID, expected.name)
                    .c_str());
    return 0;
}

int32_t JsonReadTransfer::CheckReferencedClassName(int32_t instanceID, const char* className)
{
    if (instanceID == 0)
        return 0;
    const ClassTypeRecord* expected = FindTypeByName(className);
    if (expected == nullptr)
    {
        ErrorString(
            FormatToString("JSON reference to instance %d expects class %s, which is not registered; read as null.",
                           instanceID, className)
                .c_str());
        return 0;
    }
    return CheckReferencedClass(instanceID, *expected);
}

void JsonReadTransfer::ReportUnexpectedNode()
{
    ReportMessage("Unexpected node type.", 0, "", 286, kLogError, 0);
}
