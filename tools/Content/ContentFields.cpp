#include "tools/Content/ContentFields.h"

ContentFields::ContentFields(const rapidjson::Value& object, const std::string& context)
    : m_Object(&object), m_Context(context)
{
    if (!object.IsObject())
    {
        m_Error = m_Context + " must be a JSON object";
        m_Object = nullptr;
    }
}

const rapidjson::Value* ContentFields::Find(const char* key)
{
    if (m_Object == nullptr)
        return nullptr;
    m_Read.insert(key);
    const auto found = m_Object->FindMember(key);
    return found != m_Object->MemberEnd() ? &found->value : nullptr;
}

void ContentFields::Fail(const char* key, const char* expected)
{
    if (m_Error.empty())
        m_Error = m_Context + ": \"" + key + "\" must be " + expected;
}

void ContentFields::Read(const char* key, bool& value)
{
    if (const rapidjson::Value* node = Find(key))
    {
        if (node->IsBool())
            value = node->GetBool();
        else
            Fail(key, "true or false");
    }
}

void ContentFields::Read(const char* key, int32_t& value)
{
    if (const rapidjson::Value* node = Find(key))
    {
        if (node->IsInt())
            value = node->GetInt();
        else
            Fail(key, "a 32-bit integer");
    }
}

void ContentFields::Read(const char* key, float& value)
{
    if (const rapidjson::Value* node = Find(key))
    {
        if (node->IsNumber())
            value = static_cast<float>(node->GetDouble());
        else
            Fail(key, "a number");
    }
}

void ContentFields::Read(const char* key, EngineString& value)
{
    if (const rapidjson::Value* node = Find(key))
    {
        if (node->IsString())
            value = EngineString(node->GetString(), node->GetStringLength());
        else
            Fail(key, "a string");
    }
}

void ContentFields::Read(const char* key, std::vector<EngineString>& values)
{
    const rapidjson::Value* node = Find(key);
    if (node == nullptr)
        return;
    std::vector<EngineString> read;
    if (node->IsArray())
    {
        for (const rapidjson::Value& element : node->GetArray())
        {
            if (!element.IsString())
                return Fail(key, "an array of strings");
            read.emplace_back(element.GetString(), element.GetStringLength());
        }
        values = std::move(read);
    }
    else
    {
        Fail(key, "an array of strings");
    }
}

void ContentFields::Read(const char* key, dynamic_array<int32_t>& values)
{
    const rapidjson::Value* node = Find(key);
    if (node == nullptr)
        return;
    if (!node->IsArray())
        return Fail(key, "an array of 32-bit integers");
    for (const rapidjson::Value& element : node->GetArray())
    {
        if (!element.IsInt())
            return Fail(key, "an array of 32-bit integers");
    }
    values.clear();
    for (const rapidjson::Value& element : node->GetArray())
        values.push_back(element.GetInt());
}

const rapidjson::Value* ContentFields::ReadObjectArray(const char* key)
{
    const rapidjson::Value* node = Find(key);
    if (node == nullptr)
        return nullptr;
    if (!node->IsArray())
    {
        Fail(key, "an array of objects");
        return nullptr;
    }
    for (const rapidjson::Value& element : node->GetArray())
    {
        if (!element.IsObject())
        {
            Fail(key, "an array of objects");
            return nullptr;
        }
    }
    return node;
}

bool ContentFields::Finish(std::string& error)
{
    if (m_Error.empty() && m_Object != nullptr)
    {
        for (const auto& member : m_Object->GetObject())
        {
            if (m_Read.count(member.name.GetString()) == 0)
            {
                m_Error = m_Context + ": unknown key \"" + member.name.GetString() + "\"";
                break;
            }
        }
    }
    if (m_Error.empty())
        return true;
    error = m_Error;
    return false;
}
