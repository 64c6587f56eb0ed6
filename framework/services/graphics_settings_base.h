#pragma once

namespace vantrel
{

/// An extra graphics settings object a quality profile may carry; Apply runs after the profile's
/// own settings. No kind of it exists in this game.
class GraphicsSettingsBase
{
public:
    virtual ~GraphicsSettingsBase() = default;
    virtual void Apply() = 0;
};

} // namespace vantrel
