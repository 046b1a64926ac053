#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/MessageDef.h"
#include "Runtime/Core/Containers/DynamicArray.h"

class Object;
class TypeRegistry;
struct ClassTypeRecord;

using MessageHandler = void (*)(Object* receiver, int32_t messageID, MessageData* data);
using ScriptCanHandleMessage = bool (*)(Object* receiver, int32_t messageID, MessageData* data);

// Numbers the message names, keeps each class's handlers and builds the class-by-message support
// matrix once at start-up, so delivery is one bit test per component. Main thread only; written during
// start-up and shut-down, read while the engine runs.
class MessageRegistry
{
public:
    MessageRegistry() = default;
    ~MessageRegistry();
    MessageRegistry(const MessageRegistry&) = delete;
    MessageRegistry& operator=(const MessageRegistry&) = delete;

    void Initialize(const TypeRegistry* typeRegistry, const ClassTypeRecord* root);
    // For numbered definitions only.
    void RegisterHandler(const ClassTypeRecord& type, const MessageDef& message, MessageHandler handler,
                         const ClassTypeRecord* parameterType);
    void RegisterScriptHandler(const ClassTypeRecord& type, MessageHandler handler, ScriptCanHandleMessage canHandle);
    void BuildSupportMatrix();
    void Clear();

    bool HasMessage(int32_t classIndex, int32_t messageID) const
    {
        const uint64_t bit =
            static_cast<uint64_t>(classIndex) + static_cast<uint64_t>(m_ClassCount) * static_cast<uint64_t>(messageID);
        if (classIndex < 0 || messageID < 0 || bit >= m_MatrixBitCount)
            return false;
        return (m_Matrix[bit >> 5] >> (bit & 31)) & 1u;
    }
    void HandleMessage(Object* receiver, int32_t classIndex, int32_t messageID, MessageData* data) const;
    // True when the class has a native handler, or a script handler whose test accepts.
    bool WillHandle(Object* receiver, int32_t classIndex, int32_t messageID) const;

    const char* MessageName(int32_t messageID) const;
    const ClassTypeRecord* MessageParameterType(int32_t messageID) const;
    MessageDef MessageRecordAt(int32_t messageID) const;
    int32_t GetMessageCount() const { return m_MessageCount; }
    int32_t GetClassCount() const { return m_ClassCount; }
    // The id of a numbered name, -1 when none.
    int32_t MessageIDFromName(const char* name) const;

private:
    struct ClassMessageTable
    {
        std::vector<MessageHandler> handlers;
        std::vector<const ClassTypeRecord*> parameterTypes;
        MessageHandler scriptHandler = nullptr;
        ScriptCanHandleMessage scriptCanHandle = nullptr;
    };

    void GrowClassTables(int32_t classIndex);
    void FreeMatrix();

    const TypeRegistry* m_TypeRegistry = nullptr;
    const ClassTypeRecord* m_Root = nullptr;
    uint32_t* m_Matrix = nullptr;
    uint64_t m_MatrixBitCount = 0;
    uint64_t m_MatrixWordCount = 0;
    std::vector<ClassMessageTable> m_Classes;
    int32_t m_ClassCount = 0;
    int32_t m_MessageCount = 0;
    std::vector<MessageDef> m_Messages;
    std::map<std::string, int32_t> m_NameToID;
};

MessageRegistry& GetMessageRegistry();

// Definitions in registration order; null before the first registration.
dynamic_array<MessageDef*>* GetMessageDefinitionList();
// Adds a definition of another module; definitions must be registered before numbering.
void RegisterMessageDefinition(MessageDef* message);
// The definitions whose options bit 1 equals the argument, by name; conflicting re-definitions are
// reported and the first one stays.
std::map<std::string, MessageDef> CollectMessageDefinitions(int notNumbered);

void RegisterBuiltinMessages();
void ReleaseMessageDefinitionList();

// Delivery to one object, when its class supports the message.
void SendMessageToObject(Object* object, const MessageDef& message, MessageData* data);
