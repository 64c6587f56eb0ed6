/*
 * Draws the session's scene on each render callback and saves the requested frames as PNG files.
 * Take and TakeFrame only store a request, and the next call of Drawn fulfils and clears it. A
 * second request of the same kind before that replaces the first.
 */
#include "app/tap_shots.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "app/session.h"
#include "engine/render/raster.h"
#include "engine/render/renderer.h"
#include "engine/time/runtime.h"
#include "engine/ui/frame_drawer.h"

namespace app
{

TapShots::TapShots(Session& session, std::filesystem::path dir, std::string prefix)
    : session(session), dir(std::move(dir)), prefix(std::move(prefix)),
      drawer(std::make_unique<engine::FrameDrawer>(session.GetRenderer()))
{
    std::error_code ignored;
    // The parameter has been moved from, so this-> is needed to reach the member.
    std::filesystem::create_directories(this->dir, ignored);
    session.GetRuntime().OnRender.Add([this] { Drawn(); });
}

TapShots::~TapShots()
{
    if (session.IsOpen())
    {
        session.GetRuntime().OnRender.Clear();
    }
}

void TapShots::Take(const AutoplayTap& tap)
{
    wanted = tap;
}

void TapShots::TakeFrame(std::string what)
{
    frameWanted = std::move(what);
}

void TapShots::Drawn()
{
    drawer->Draw(session.GetRuntime().GetScene());
    // The plain picture is saved before any marks are drawn, so both requests can be served by one
    // frame.
    if (!frameWanted.empty())
    {
        session.GetRenderer().ReadPixels().SavePng(dir / (prefix + "-" + frameWanted + ".png"));
        frameWanted.clear();
    }
    if (!wanted)
    {
        return;
    }
    engine::Raster frame = session.GetRenderer().ReadPixels();
    frame.Ring(wanted->aim, HumanFinger::MaxError, 2.0f, engine::Vec4(1.0f, 1.0f, 0.0f, 1.0f));
    frame.Circle(wanted->landing, 3.0f, engine::Vec4(1.0f, 0.0f, 1.0f, 1.0f));
    char number[24];
    // Counting starts at 01, and numbers above 99 simply take more digits.
    std::snprintf(number, sizeof number, "-tap%02d-", ++count);
    std::string what = wanted->what;
    std::replace(what.begin(), what.end(), ' ', '-');
    frame.SavePng(dir / (prefix + number + what + ".png"));
    wanted.reset();
}

} // namespace app
