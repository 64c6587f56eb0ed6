/*
 * Hands out the service set by the caller, falling back to a desktop one.
 */
#include "engine/services/facebook_service.h"

#include "engine/services/facebook_desktop_service.h"

namespace engine
{

namespace
{

FacebookService* current = nullptr;

} // namespace

FacebookService& FacebookService::Current()
{
    // Created on first use; its initialized state survives while another service is current.
    static FacebookDesktopService desktop;
    return current ? *current : desktop;
}

void FacebookService::SetCurrent(FacebookService* service)
{
    current = service;
}

} // namespace engine
