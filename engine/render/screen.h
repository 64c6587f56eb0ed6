#pragma once

namespace engine
{

/// The display the game draws to: its size in pixels, the frame-rate cap and vertical sync. The
/// window sets the size (headless runs keep the default portrait 540×960); the graphics settings
/// set the cap and vertical sync. Main-thread use only.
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

    /// Refreshes per shown frame: 0 shows frames as soon as they are drawn, n waits for every n-th
    /// vertical blank (negative counts are 0). Kept, and applied at once as the swap interval of the
    /// current GL context; false when there is no window (headless runs) or the driver refused it.
    static bool SetVSyncCount(int count);
    static int VSyncCount() { return vSyncCount; }

    /// Back to 540×960 at 60 frames per second with vertical sync off (only the kept value: the
    /// window's swap interval is left as it is).
    static void Reset();

private:
    static inline int width = DefaultWidth;
    static inline int height = DefaultHeight;
    static inline int targetFrameRate = 60;
    static inline int vSyncCount = 0;
};

} // namespace engine
