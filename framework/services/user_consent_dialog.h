#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/multicast.h"

namespace vantrel
{

/// The consent dialog of the template "Advertising System/User Consent Dialog": an accept button and
/// a privacy-policy link. There is no decline: it stays until accepted.
class UserConsentDialog : public engine::Component
{
public:
    static constexpr const char* TemplatePath = "Advertising System/User Consent Dialog";

    /// Registers the dialog's template (once; later calls do nothing).
    static void RegisterTemplate();

    /// Stores the handler to run on accept, then adds its own that destroys the dialog.
    void Initialize(std::function<void()> onAccept);
    /// Runs the accept handlers in order, once (nothing when there are none). Bound to the accept button.
    void Accept();
    /// Opens the privacy-policy page of the ad settings. Bound to the privacy link.
    void OpenPrivacyPolicyLink();

private:
    engine::Multicast<> onUserConsentAction;
};

} // namespace vantrel
