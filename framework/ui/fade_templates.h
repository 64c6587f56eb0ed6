#pragma once

namespace vantrel
{

/// The builders of the fade overlay ("Game Fade System/Game Fade UI") and of the three fade styles
/// ("Game Fade System/Alpha Fade", ".../Circle Fade", ".../Diagonal Fade").
class FadeTemplates
{
public:
    static void Register();
};

} // namespace vantrel
