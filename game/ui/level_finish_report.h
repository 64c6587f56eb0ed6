#pragma once

#include <string>

namespace game
{

/// Sends "level_finish" for the attempt now ending, with the level's figures as they stand (before the
/// result changes the progression).
void SendLevelFinishEvent(const std::string& result, int progress);

/// Whole seconds since the level was started.
int SecondsSinceLevelStart();

} // namespace game
