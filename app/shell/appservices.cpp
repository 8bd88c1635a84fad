/*
 * Holds the services in one global pointer. Asking for them before setAppServices throws
 * logic_error.
 */
#include "appservices.h"

#include <stdexcept>

namespace {
NativeServices* g_services = nullptr;
}

NativeServices& appServices()
{
    if (!g_services)
        throw std::logic_error("The platform services are used before start-up handed them over.");
    return *g_services;
}

void setAppServices(NativeServices* services) { g_services = services; }
