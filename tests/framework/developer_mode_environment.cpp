#include <gtest/gtest.h>

#include "framework/services/debugging_manager.h"

namespace
{

/// The framework tests launch as `tetherfall --dev` does: the shipped settings switch the log off,
/// and the tests read the log. Tests of the shipped switch turn developer mode off themselves.
class DeveloperModeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { vantrel::DebuggingManager::SetDeveloperMode(true); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new DeveloperModeEnvironment);

} // namespace
