#pragma once

namespace vantrel
{

/// Brings up the developer tools. Called by the launch sequence before any manager initializer.
/// The console, the frame-rate overlay and the corner gestures arrive with the debug tools; until
/// then this only records that the step ran.
class DebuggingManager
{
public:
    static void InitializeDebuggers();
    static bool IsInitialized() { return isInitialized; }
    static void ResetForTests() { isInitialized = false; }

private:
    static inline bool isInitialized = false;
};

} // namespace vantrel
