/*
 * Draws the debug console and the frame-rate figure through Dear ImGui and decides which SDL
 * events reach the game. Create brings up the ImGui context, the SDL backend, the OpenGL backend
 * and then the event filter. Draw builds an ImGui frame only when a tool is visible, and it ends
 * by setting the shared capturing flag, which FilterEvent consults for the events that arrive
 * afterwards.
 */
#include "engine/debug/debug_overlay_layer.h"

#include <epoxy/gl.h>

#include <cstdio>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/log.h"
#include "engine/debug/debug_console.h"
#include "engine/debug/frame_rate_overlay.h"
#include "engine/render/window.h"

namespace engine
{

namespace
{

/// The console takes the pointer while it is under it (as of the last frame drawn).
bool capturing = false;

bool IsPointerEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return true;
    default:
        return false;
    }
}

// ImGui sees each event before the verdict, so a click withheld from the game still works the
// console's buttons. SDL drops an event when its filter returns 0 and queues it on 1; events other
// than pointer ones, such as keys, always pass.
int FilterEvent(void* /*userData*/, SDL_Event* event)
{
    ImGui_ImplSDL2_ProcessEvent(event);
    return capturing && IsPointerEvent(*event) ? 0 : 1;
}

void DrawConsole(DebugConsole& console)
{
    bool open = true;
    ImGui::SetNextWindowPos(ImVec2(20, 60), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(440, 520), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug Console", &open))
    {
        // Copies: an action may add entries to the console.
        const std::vector<DebugConsole::Action> actions = console.Actions();
        for (const DebugConsole::Action& action : actions)
        {
            if (ImGui::Button(action.label.c_str(), ImVec2(-1, 0)))
            {
                action.handler();
            }
        }
        ImGui::Separator();
        const auto variables = console.Variables();
        for (const auto& variable : variables)
        {
            // ImGui edits this local copy, so half-typed text does not reach SetValue and its
            // listeners; the variable changes once the input is committed.
            int value = variable->Value();
            if (ImGui::InputInt(variable->Name().c_str(), &value, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue))
            {
                variable->SetValue(value);
            }
        }
    }
    // ImGui wants an End for each Begin, even when Begin returned false because the window is
    // collapsed.
    ImGui::End();
    if (!open)
    {
        console.Hide();
    }
}

void DrawFrameRate(const FrameRateOverlay& overlay)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f fps", double(overlay.FramesPerSecond()));
    if (overlay.GetMode() == FrameRateOverlay::Mode::BackgroundOnly)
    {
        // The background list lies behind the ImGui windows and belongs to none of them, so this
        // mode needs no Begin and End.
        ImGui::GetBackgroundDrawList()->AddText(ImVec2(8, 8), IM_COL32(255, 255, 255, 110), text);
        return;
    }
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("Frame Rate", nullptr, flags))
    {
        ImGui::TextUnformatted(text);
    }
    ImGui::End();
}

} // namespace

std::unique_ptr<DebugOverlayLayer> DebugOverlayLayer::Create(Window& window)
{
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing written next to the executable
    io.FontGlobalScale = 1.5f;
    if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), SDL_GL_GetCurrentContext()))
    {
        ImGui::DestroyContext();
        Log::Error("Debug overlay: Dear ImGui cannot start on this window");
        return nullptr;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330"))
    {
        // No layer object exists yet whose destructor would clean up, so each failure path undoes
        // exactly the steps that had succeeded, latest first.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        Log::Error("Debug overlay: Dear ImGui cannot start on this GL context");
        return nullptr;
    }
    capturing = false;
    SDL_SetEventFilter(&FilterEvent, nullptr);
    return std::unique_ptr<DebugOverlayLayer>(new DebugOverlayLayer());
}

DebugOverlayLayer::~DebugOverlayLayer()
{
    // The filter goes first because FilterEvent calls into the ImGui backend, which must not
    // happen once the backend and context are gone.
    SDL_SetEventFilter(nullptr, nullptr);
    capturing = false;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void DebugOverlayLayer::Draw()
{
    DebugConsole* console = DebugConsole::Current();
    FrameRateOverlay* overlay = FrameRateOverlay::Current();
    const bool showConsole = console && console->IsVisible();
    const bool showRate = overlay && overlay->GetMode() != FrameRateOverlay::Mode::Off;
    if (!showConsole && !showRate)
    {
        // Without this, a flag left over from the last drawn frame would keep withholding pointer
        // events from the game after the console is hidden.
        capturing = false;
        return;
    }
    // Both backends must start their frame before ImGui::NewFrame, which uses the display size and
    // input they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (showConsole)
    {
        DrawConsole(*console);
    }
    if (showRate)
    {
        DrawFrameRate(*overlay);
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The test on showConsole keeps the frame-rate panel from ever capturing by itself. If the
    // console was closed during this Draw, the flag can still be set until the next one clears it.
    capturing = showConsole && ImGui::GetIO().WantCaptureMouse;
}

} // namespace engine
