/*
 * Keeps running figures about frame time and physics steps, and draws them with renderer
 * statistics and the game's summary sections in an ImGui window. Measure updates the figures
 * whether or not the overlay is shown, so they are current when it is switched on. Draw changes
 * nothing in the overlay and must be called inside an ImGui frame.
 */
#include "app/DeveloperOverlay.h"

#include "app/GuardOverlay.h"
#include "engine/backend/gl/GlRenderBackend.h"
#include "engine/backend/window/Window.h"
#include "engine/core/RunSummary.h"
#include "engine/time/Runtime.h"

#include <imgui.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace hb {

void DeveloperOverlay::Measure(Runtime& runtime, double frameSeconds, double previousFixedTime) {
    // Each frame counts for a tenth. From zero, steady 16 ms frames read 1.6, then 3.04, and climb
    // towards 16.
    averageMs_ = averageMs_ * 0.9 + frameSeconds * 1000.0 * 0.1;
    const Clock& clock = runtime.clock();
    // Steps are derived from how far fixed time advanced: 0.04 s at 0.02 s a step gives 2.
    // Rounding absorbs floating-point error, and the lower limit prevents a division by zero.
    steps_ = static_cast<int>(std::lround((clock.fixedTime - previousFixedTime) / std::max(clock.fixedDeltaTime, 1e-6f)));
}

void DeveloperOverlay::Draw(ImDrawList& list, int width, int height, Runtime& runtime, const Window& window,
                            const GlRenderBackend& renderer) const {
    if (!shown_) return;
    GuardOverlay::Draw(list, width, height, runtime.scene());
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::Begin("Developer", nullptr, flags);
    ImGui::Text("frame %.2f ms (%.0f fps), target %d fps", averageMs_, averageMs_ > 0 ? 1000.0 / averageMs_ : 0.0,
                Application::targetFrameRate());
    ImGui::Text("physics steps this frame: %d", steps_);
    const GlSceneRenderer::Stats& stats = renderer.lastStats();
    ImGui::Text("drawn %d, culled %d, particles %d, 3D view at %.0f%%", stats.drawn, stats.culled, stats.particles,
                renderer.resolutionScale() * 100.0f);
    ImGui::Text("%s: %s", window.videoDriver().c_str(), window.glDescription().c_str());
    nlohmann::json sections = nlohmann::json::object();
    RunSummary::WriteSections(runtime.scene(), sections);
    for (const auto& [name, value] : sections.items()) ImGui::TextWrapped("%s: %s", name.c_str(), value.dump().c_str());
    ImGui::End();
}

}  // namespace hb
