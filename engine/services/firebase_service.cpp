/*
 * Resolves which Firebase service the program uses and turns dependency statuses into text. One
 * unsynchronised pointer holds the override, and Current() falls back to a built-in desktop
 * service while it is null.
 */
#include "engine/services/firebase_service.h"

#include "engine/services/firebase_desktop_service.h"

namespace engine
{

namespace
{

// Not owned: whoever set it must reset it before destroying the service.
FirebaseService* current = nullptr;

} // namespace

std::string_view FirebaseDependencyStatusName(FirebaseDependencyStatus status)
{
    switch (status)
    {
    case FirebaseDependencyStatus::Available:
        return "Available";
    case FirebaseDependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case FirebaseDependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case FirebaseDependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case FirebaseDependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case FirebaseDependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case FirebaseDependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case FirebaseDependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "UnavailableOther";
}

FirebaseService& FirebaseService::Current()
{
    // Built on the first call, even if an override is already set.
    static FirebaseDesktopService desktop;
    return current ? *current : desktop;
}

void FirebaseService::SetCurrent(FirebaseService* service)
{
    current = service;
}

} // namespace engine
