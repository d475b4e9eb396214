#pragma once

struct ImDrawList;

namespace hb {

class GlRenderBackend;
class Runtime;
class Window;

// Frame time, physics steps and the game's sections, drawn over the game while F3 is on.
class DeveloperOverlay {
public:
    void Toggle() { shown_ = !shown_; }
    void Show() { shown_ = true; }

    void Measure(Runtime& runtime, double frameSeconds, double previousFixedTime);
    void Draw(ImDrawList& list, int width, int height, Runtime& runtime, const Window& window,
              const GlRenderBackend& renderer) const;

private:
    bool shown_ = false;
    double averageMs_ = 0.0;
    int steps_ = 0;
};

}  // namespace hb
