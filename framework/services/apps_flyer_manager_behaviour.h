#pragma once

#include "engine/core/component.h"

namespace vantrel
{

/// Hosts the AppsFlyer start-up routine (made when consent arrives).
class AppsFlyerManagerBehaviour : public engine::Component
{
};

} // namespace vantrel
