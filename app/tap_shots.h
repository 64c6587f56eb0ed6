#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/autoplayer.h"

namespace engine
{
class FrameDrawer;
}

namespace app
{

class Session;

/// Pictures of what the autoplayer saw when it tapped: draws every frame of a drawn session and writes the
/// frame of each tap to a PNG, the aim ringed with the finger's error and the landing dotted.
class TapShots
{
public:
    /// Files are named "<prefix>-tap<NN>-<what>.png" in `dir` ("level3-seed0-tap02-robot.png").
    TapShots(Session& session, std::filesystem::path dir, std::string prefix);
    ~TapShots();
    TapShots(const TapShots&) = delete;
    TapShots& operator=(const TapShots&) = delete;

    /// The tap about to be made: its frame is written when it is drawn.
    void Take(const AutoplayTap& tap);
    /// The next frame drawn, with nothing marked (where a run ended stuck), named "<prefix>-<what>.png".
    void TakeFrame(std::string what);

private:
    void Drawn();

    Session& session;
    std::filesystem::path dir;
    std::string prefix;
    std::unique_ptr<engine::FrameDrawer> drawer;
    std::optional<AutoplayTap> wanted;
    std::string frameWanted;
    int count = 0;
};

} // namespace app
