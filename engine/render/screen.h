#pragma once

namespace engine
{

/// The display the game draws to: its size in pixels and the frame-rate cap. The window sets the
/// size (headless runs keep the default portrait 540×960); the graphics settings set the cap.
/// Main-thread use only.
class Screen
{
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    static int Width() { return width; }
    static int Height() { return height; }
    static float Aspect() { return float(width) / float(height); }
    /// Called by the window (and by tests); sizes below 1 are raised to 1.
    static void SetSize(int pixelWidth, int pixelHeight);

    /// Frames per second the main loop aims at; 0 or less: as fast as possible.
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }

    /// Back to 540×960 at 60 frames per second.
    static void Reset();

private:
    static inline int width = DefaultWidth;
    static inline int height = DefaultHeight;
    static inline int targetFrameRate = 60;
};

} // namespace engine
