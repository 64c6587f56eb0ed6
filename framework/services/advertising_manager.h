#pragma once

#include "engine/core/multicast.h"

namespace vantrel
{

/// The launch step of rewarded advertising. Its place in the launch order is fixed now; the step itself does
/// nothing until rewarded advertising arrives in the build.
class AdvertisingManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
    /// Raised once after ads have been initialized with consent.
    static inline engine::Multicast<> ConsentReceived;
};

} // namespace vantrel
