#pragma once

namespace hb {

// The share of the screen's width and height that the 3D view is drawn at, so that a slow device
// keeps its frame rate: the interface is drawn at the full size over it and stays sharp.
//
// A fixed scale stays as set. The automatic one starts at 1 and follows the measured frame time:
// while frames average below 30 a second (longer than 1/28 s, so that a game held at 30 frames a
// second by its frame cap keeps its full size) for half a second, it drops a step; while they
// average shorter than 1/50 s for two seconds, it rises a step again. The gap between the two
// keeps it from going up and down every few frames.
class DynamicResolution {
public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kStep = 0.125f;
    static constexpr double kSlowFrame = 1.0 / 28.0;
    static constexpr double kQuickFrame = 1.0 / 50.0;
    static constexpr double kSlowWait = 0.5;
    static constexpr double kQuickWait = 2.0;

    // `scale` is clamped to kLowest..1; 0 (or less) chooses the automatic scale, from 1.
    void SetScale(float scale);
    bool automatic() const { return automatic_; }
    float scale() const { return scale_; }

    // Takes one frame's real duration; returns the scale for the next frame.
    float Update(double frameSeconds);

private:
    void Step(float by);

    bool automatic_ = false;
    float scale_ = 1.0f;
    double average_ = 0.0;
    double slowFor_ = 0.0;
    double quickFor_ = 0.0;
};

}  // namespace hb
