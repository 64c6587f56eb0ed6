#pragma once

namespace vantrel
{

/// The launch step of the sound manager. Its place in the launch order is fixed now; the step itself does
/// nothing until the sound manager arrives in the build.
class AudioManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
