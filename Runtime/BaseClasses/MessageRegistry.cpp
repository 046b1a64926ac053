#include "Runtime/BaseClasses/MessageRegistry.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace messageregistrydetail
{
dynamic_array<MessageDef*>* s_Definitions = nullptr;

// What a parameter type named by a class that no module registers resolves to.
ClassTypeRecord MakeUnregisteredRecord()
{
    ClassTypeRecord record;
    record.name = "[UNREGISTERED]";
    record.size = -1;
    return record;
}
ClassTypeRecord s_UnregisteredParameterType = MakeUnregisteredRecord();

void ResolveParameterTypes(const TypeRegistry* typeRegistry)
{
    if (s_Definitions == nullptr)
        return;
    for (MessageDef* message : *s_Definitions)
    {
        if (message->parameterTypeName == nullptr)
            continue;
        const ClassTypeRecord* type =
            typeRegistry != nullptr ? typeRegistry->FindTypeByName(message->parameterTypeName, false) : nullptr;
        message->parameterType = type != nullptr ? type : &s_UnregisteredParameterType;
    }
}
} // namespace messageregistrydetail

MessageRegistry::~MessageRegistry()
{
    FreeMatrix();
}

MessageRegistry& GetMessageRegistry()
{
    static MessageRegistry s_Registry;
    return s_Registry;
}

dynamic_array<MessageDef*>* GetMessageDefinitionList()
{
    return messageregistrydetail::s_Definitions;
}

void RegisterMessageDefinition(MessageDef* message)
{
    using namespace messageregistrydetail;
    if (s_Definitions == nullptr)
    {
        void* memory = AllocateWithLabel(sizeof(dynamic_array<MessageDef*>), 16, kMemPermanent, 0, __FILE__, __LINE__);
        if (memory == nullptr)
            return;
        s_Definitions = new (memory) dynamic_array<MessageDef*>(kMemPermanent);
    }
    s_Definitions->push_back(message);
}

void ReleaseMessageDefinitionList()
{
    using namespace messageregistrydetail;
    if (s_Definitions == nullptr)
        return;
    s_Definitions->~dynamic_array<MessageDef*>();
    FreeWithLabel(s_Definitions, kMemPermanent);
    s_Definitions = nullptr;
}

std::map<std::string, MessageDef> CollectMessageDefinitions(int notNumbered)
{
    std::map<std::string, MessageDef> result;
    const dynamic_array<MessageDef*>* definitions = messageregistrydetail::s_Definitions;
    if (definitions == nullptr)
        return result;
    for (const MessageDef* message : *definitions)
    {
        if (((message->options & kNotNumbered) != 0) != (notNumbered != 0))
            continue;
        auto inserted = result.emplace(message->name, *message);
        if (inserted.second)
            continue;
        const MessageDef& first = inserted.first->second;
        const std::string parameterError =
            std::string("There are conflicting definitions of the message: ") + message->name +
            ". The parameter of one message has to be the same across all definitions of that message.";
        if (first.parameterType != message->parameterType)
            ErrorString(parameterError.c_str());
        if (first.scriptParameterTypeName != message->scriptParameterTypeName)
            ErrorString(parameterError.c_str());
        if (first.options != message->options)
            ErrorString((std::string("There are conflicting options of the message: ") + message->name).c_str());
    }
    return result;
}

void MessageRegistry::Initialize(const TypeRegistry* typeRegistry, const ClassTypeRecord* root)
{
    m_TypeRegistry = typeRegistry;
    m_Root = root;
    messageregistrydetail::ResolveParameterTypes(typeRegistry);

    const std::map<std::string, MessageDef> collected = CollectMessageDefinitions(0);
    m_Messages.clear();
    m_Messages.reserve(collected.size());
    m_NameToID.clear();
    int32_t id = 0;
    for (const auto& entry : collected)
    {
        m_NameToID[entry.first] = id;
        MessageDef record = entry.second;
        record.messageIndex = id;
        m_Messages.push_back(record);
        id++;
    }
    if (dynamic_array<MessageDef*>* definitions = messageregistrydetail::s_Definitions)
    {
        for (MessageDef* message : *definitions)
        {
            auto found = m_NameToID.find(message->name);
            if (found != m_NameToID.end())
                message->messageIndex = found->second;
        }
    }
}

void MessageRegistry::GrowClassTables(int32_t classIndex)
{
    int32_t last = classIndex;
    if (m_Root != nullptr)
        last = std::max(last, m_Root->runtimeTypeIndex + m_Root->descendantCount - 1);
    if (m_Classes.size() < static_cast<size_t>(last) + 1)
        m_Classes.resize(static_cast<size_t>(last) + 1);
}

void MessageRegistry::RegisterHandler(const ClassTypeRecord& type, const MessageDef& message, MessageHandler handler,
                                      const ClassTypeRecord* parameterType)
{
    const int32_t classIndex = type.runtimeTypeIndex;
    const int32_t messageID = message.messageIndex;
    if (classIndex < 0 || messageID < 0)
        return;
    GrowClassTables(classIndex);
    ClassMessageTable& table = m_Classes[classIndex];
    if (table.handlers.size() < static_cast<size_t>(messageID) + 1)
    {
        table.handlers.resize(static_cast<size_t>(messageID) + 1, nullptr);
        table.parameterTypes.resize(static_cast<size_t>(messageID) + 1, nullptr);
    }
    table.handlers[messageID] = handler;
    table.parameterTypes[messageID] = parameterType;
}

void MessageRegistry::RegisterScriptHandler(const ClassTypeRecord& type, MessageHandler handler,
                                            ScriptCanHandleMessage canHandle)
{
    const int32_t classIndex = type.runtimeTypeIndex;
    if (classIndex < 0)
        return;
    GrowClassTables(classIndex);
    m_Classes[classIndex].scriptHandler = handler;
    m_Classes[classIndex].scriptCanHandle = canHandle;
}

void MessageRegistry::FreeMatrix()
{
    FreeWithLabel(m_Matrix, kMemPermanent);
    m_Matrix = nullptr;
    m_MatrixBitCount = 0;
    m_MatrixWordCount = 0;
}

void MessageRegistry::BuildSupportMatrix()
{
    // Nearest ancestors merge first, so the nearest definition wins and a class's own always stays.
    for (size_t i = 0; i < m_Classes.size(); i++)
    {
        const ClassTypeRecord* type =
            m_TypeRegistry != nullptr ? m_TypeRegistry->FindTypeByRuntimeIndex(static_cast<int32_t>(i)) : nullptr;
        if (type == nullptr)
            continue;
        ClassMessageTable& table = m_Classes[i];
        for (const ClassTypeRecord* ancestor = type->base; ancestor != nullptr; ancestor = ancestor->base)
        {
            if (ancestor->runtimeTypeIndex < 0 || static_cast<size_t>(ancestor->runtimeTypeIndex) >= m_Classes.size())
                continue;
            const ClassMessageTable& inherited = m_Classes[ancestor->runtimeTypeIndex];
            if (table.handlers.size() < inherited.handlers.size())
            {
                table.handlers.resize(inherited.handlers.size(), nullptr);
                table.parameterTypes.resize(inherited.handlers.size(), nullptr);
            }
            for (size_t m = 0; m < inherited.handlers.size(); m++)
            {
                if (table.handlers[m] == nullptr && inherited.handlers[m] != nullptr)
                {
                    table.handlers[m] = inherited.handlers[m];
                    table.parameterTypes[m] = inherited.parameterTypes[m];
                }
            }
            if (table.scriptHandler == nullptr && inherited.scriptHandler != nullptr)
            {
                table.scriptHandler = inherited.scriptHandler;
                table.scriptCanHandle = inherited.scriptCanHandle;
            }
        }
    }

    m_ClassCount = static_cast<int32_t>(m_Classes.size());
    m_MessageCount = static_cast<int32_t>(m_NameToID.size());
    FreeMatrix();
    const uint64_t bits = static_cast<uint64_t>(m_ClassCount) * static_cast<uint64_t>(m_MessageCount);
    if (bits == 0)
        return;
    const uint64_t words = (bits + 31) / 32;
    m_Matrix =
        static_cast<uint32_t*>(AllocateWithLabel(words * sizeof(uint32_t), 4, kMemPermanent, 0, __FILE__, __LINE__));
    if (m_Matrix == nullptr)
        return;
    std::fill(m_Matrix, m_Matrix + words, 0u);
    m_MatrixBitCount = bits;
    m_MatrixWordCount = words;

    for (int32_t i = 0; i < m_ClassCount; i++)
    {
        const ClassMessageTable& table = m_Classes[i];
        for (int32_t j = 0; j < m_MessageCount; j++)
        {
            const bool native = static_cast<size_t>(j) < table.handlers.size() && table.handlers[j] != nullptr;
            bool supported =
                native || (table.scriptHandler != nullptr && (m_Messages[j].options & kSendToScripts) != 0);
            if (supported && native && table.parameterTypes[j] != nullptr &&
                table.parameterTypes[j] != m_Messages[j].parameterType)
            {
                char buffer[4096];
                std::snprintf(buffer, sizeof(buffer),
                              "The message: %s in the class with type index: %d uses a parameter type that is "
                              "different from the message's parameter type: %s != %s.",
                              m_Messages[j].name, i, table.parameterTypes[j]->name,
                              m_Messages[j].parameterType != nullptr ? m_Messages[j].parameterType->name : "null");
                ErrorString(buffer);
                supported = false;
            }
            if (supported)
            {
                const uint64_t bit =
                    static_cast<uint64_t>(i) + static_cast<uint64_t>(m_ClassCount) * static_cast<uint64_t>(j);
                m_Matrix[bit >> 5] |= 1u << (bit & 31);
            }
        }
    }
}

void MessageRegistry::Clear()
{
    m_TypeRegistry = nullptr;
    m_Root = nullptr;
    FreeMatrix();
    m_Classes.clear();
    m_ClassCount = 0;
    m_MessageCount = 0;
    m_Messages.clear();
    m_NameToID.clear();
}

void MessageRegistry::HandleMessage(Object* receiver, int32_t classIndex, int32_t messageID, MessageData* data) const
{
    if (classIndex < 0 || static_cast<size_t>(classIndex) >= m_Classes.size())
        return;
    const ClassMessageTable& table = m_Classes[classIndex];
    MessageHandler handler = table.scriptHandler;
    if (messageID >= 0 && static_cast<size_t>(messageID) < table.handlers.size() &&
        table.handlers[messageID] != nullptr)
        handler = table.handlers[messageID];
    if (handler != nullptr)
        handler(receiver, messageID, data);
}

bool MessageRegistry::WillHandle(Object* receiver, int32_t classIndex, int32_t messageID) const
{
    if (!HasMessage(classIndex, messageID))
        return false;
    const ClassMessageTable& table = m_Classes[classIndex];
    if (static_cast<size_t>(messageID) < table.handlers.size() && table.handlers[messageID] != nullptr)
        return true;
    if (table.scriptHandler == nullptr || (m_Messages[messageID].options & kSendToScripts) == 0 ||
        table.scriptCanHandle == nullptr)
        return false;
    MessageData none;
    return table.scriptCanHandle(receiver, messageID, &none);
}

const char* MessageRegistry::MessageName(int32_t messageID) const
{
    if (messageID < 0 || static_cast<size_t>(messageID) >= m_Messages.size())
        return "";
    return m_Messages[messageID].name;
}

const ClassTypeRecord* MessageRegistry::MessageParameterType(int32_t messageID) const
{
    if (messageID < 0 || static_cast<size_t>(messageID) >= m_Messages.size())
        return nullptr;
    return m_Messages[messageID].parameterType;
}

MessageDef MessageRegistry::MessageRecordAt(int32_t messageID) const
{
    if (messageID < 0 || static_cast<size_t>(messageID) >= m_Messages.size())
        return MessageDef("", static_cast<const ClassTypeRecord*>(nullptr), 0);
    return m_Messages[messageID];
}

int32_t MessageRegistry::MessageIDFromName(const char* name) const
{
    auto found = m_NameToID.find(name);
    return found != m_NameToID.end() ? found->second : -1;
}

void SendMessageToObject(Object* object, const MessageDef& message, MessageData* data)
{
    const MessageRegistry& registry = GetMessageRegistry();
    const int32_t classIndex = object->GetRuntimeTypeIndex();
    if (registry.HasMessage(classIndex, message.messageIndex))
        registry.HandleMessage(object, classIndex, message.messageIndex, data);
}
