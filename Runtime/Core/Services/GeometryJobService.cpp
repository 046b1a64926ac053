#include "Runtime/Core/Services/GeometryJobService.h"

namespace geometryjobservicedetail
{
GeometryJobService* s_Service = nullptr;
}

void SetGeometryJobService(GeometryJobService* service)
{
    geometryjobservicedetail::s_Service = service;
}

GeometryJobService* GetGeometryJobService()
{
    return geometryjobservicedetail::s_Service;
}
