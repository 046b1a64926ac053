#include "tools/Content/MeshGeometryCheck.h"

#include <vector>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogTypes.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "tools/Content/StoredObjectRead.h"

namespace meshgeometrycheckdetail
{
// The errors logged while it listens.
class ErrorCapture
{
public:
    ErrorCapture() { EngineCallbacks::Get().logMessage.Register(nullptr, &ErrorCapture::OnLog, this); }
    ~ErrorCapture() { EngineCallbacks::Get().logMessage.Unregister(&ErrorCapture::OnLog, this); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    const std::vector<std::string>& Errors() const { return m_Errors; }

private:
    static void OnLog(void* self, const std::string& message, const std::string&, int logType, bool)
    {
        if (logType == kLogTypeError || logType == kLogTypeAssert)
            static_cast<ErrorCapture*>(self)->m_Errors.push_back(message);
    }

    std::vector<std::string> m_Errors;
};
} // namespace meshgeometrycheckdetail

bool CheckStoredMeshGeometry(const TypeTree& tree, dynamic_array<uint8_t>& data, std::string& reason)
{
    Object* mesh = Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    mesh->ResetToDefaults();
    bool whole = false;
    std::vector<std::string> errors;
    {
        const meshgeometrycheckdetail::ErrorCapture capture;
        whole = ReadStoredObject(*mesh, tree, data);
        errors = capture.Errors();
    }
    Object::DestroyAndFree(mesh);
    if (!errors.empty())
        reason = errors.front();
    else if (!whole)
        reason = "the mesh's read does not take its stored data whole";
    return errors.empty() && whole;
}
