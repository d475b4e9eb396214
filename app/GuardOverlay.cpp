/*
 * Draws guard and footstep debugging shapes as 2D lines and text in an ImGui draw list. Draw
 * builds one Projector from the main camera and passes it down, so the world shapes of a call
 * share one view. Rings and cones are broken into short segments that go through Line, which
 * projects both ends. The code reads the scene's state and keeps none between calls; later shapes
 * lie over earlier ones.
 */
#include "app/GuardOverlay.h"

#include "ai/EnemyStatesManager.h"
#include "controller/FootstepHandler.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "hud/SightReport.h"

#include <imgui.h>

#include <cmath>
#include <optional>

namespace hb {

namespace {

constexpr int kArcSegments = 24;
constexpr int kCircleSegments = 32;
const ImU32 kVolume = IM_COL32(120, 160, 255, 110);
const ImU32 kCone = IM_COL32(255, 220, 80, 170);
const ImU32 kRayPlayer = IM_COL32(60, 230, 90, 255);
const ImU32 kRayBlocked = IM_COL32(240, 70, 60, 255);
const ImU32 kRayNothing = IM_COL32(170, 170, 170, 200);
const ImU32 kSighting = IM_COL32(255, 120, 220, 255);
const ImU32 kLabel = IM_COL32(255, 255, 255, 255);
constexpr int kNoiseAlpha = 220;

// Projects world points onto the window through the main camera.
class Projector {
public:
    // Copies the camera's values, so a Projector has to be rebuilt once the camera has moved.
    Projector(const Camera& camera, int width, int height)
        : position_(camera.transform().position()),
          inverse_(glm::inverse(camera.transform().rotation())),
          tanHalf_(std::tan(camera.fieldOfView * Mathf::kDeg2Rad * 0.5f)),
          near_(camera.nearClipPlane),
          width_(static_cast<float>(width)),
          height_(static_cast<float>(height)) {}

    // Turns the point into camera space, divides by depth to get -1 to 1 across the view, then
    // scales to pixels with y pointing down. With a 90 degree field of view and an 800 x 600
    // window, camera-space (1, 1, 2) gives x = 0.375 and y = 0.5, which is pixel (550, 150).
    std::optional<ImVec2> operator()(const Vec3& world) const {
        Vec3 local = inverse_ * (world - position_);
        // At zero depth the division below would blow up and behind the camera it would mirror the
        // point, so nothing up to the near plane is projected.
        if (local.z <= near_) return std::nullopt;
        float aspect = width_ / std::max(height_, 1.0f);
        float x = local.x / (local.z * tanHalf_ * aspect);
        float y = local.y / (local.z * tanHalf_);
        return ImVec2((x + 1.0f) * 0.5f * width_, (1.0f - y) * 0.5f * height_);
    }

private:
    Vec3 position_;
    Quat inverse_;
    float tanHalf_;
    float near_;
    float width_;
    float height_;
};

// Alpha falls in a straight line from 220 for a new noise to 110 at half of kNoiseMemory and 0
// from its end on; the clamp keeps older noises from going negative.
ImU32 NoiseColour(float age) {
    float left = 1.0f - Mathf::Clamp01(age / static_cast<float>(FootstepHandler::kNoiseMemory));
    return IM_COL32(255, 150, 40, static_cast<int>(kNoiseAlpha * left));
}

void Line(ImDrawList& list, const Projector& project, const Vec3& a, const Vec3& b, ImU32 colour, float thickness) {
    auto pa = project(a);
    auto pb = project(b);
    // A segment with one end behind the near plane is dropped whole, not clipped; short segments
    // keep the loss small.
    if (pa && pb) list.AddLine(*pa, *pb, colour, thickness);
}

// A horizontal ring at the height of `centre`.
void Ring(ImDrawList& list, const Projector& project, const Vec3& centre, float radius, ImU32 colour) {
    for (int i = 0; i < kCircleSegments; ++i) {
        float a0 = 6.2831853f * static_cast<float>(i) / kCircleSegments;
        float a1 = 6.2831853f * static_cast<float>(i + 1) / kCircleSegments;
        Line(list, project, centre + radius * Vec3(std::cos(a0), 0.0f, std::sin(a0)),
             centre + radius * Vec3(std::cos(a1), 0.0f, std::sin(a1)), colour, 1.0f);
    }
}

// fieldOfViewSight is taken as the angle to each side, so 50 draws a cone 100 degrees wide. The
// yaw comes from atan2(x, z), hence sin goes to x and cos to z. Pitch is left out: the arc lies
// flat at the height of `eye`.
void Cone(ImDrawList& list, const Projector& project, const EnemyStatesManager& guard, float reach) {
    const Transform& t = guard.transform();
    Vec3 eye = t.position() + kUp * 0.05f;
    Vec3 forward = t.forward();
    float yaw = std::atan2(forward.x, forward.z);
    float half = guard.fieldOfViewSight * Mathf::kDeg2Rad;
    Vec3 previous = eye;
    for (int i = 0; i <= kArcSegments; ++i) {
        float a = yaw - half + 2.0f * half * static_cast<float>(i) / kArcSegments;
        Vec3 point = eye + reach * Vec3(std::sin(a), 0.0f, std::cos(a));
        if (i == 0 || i == kArcSegments) Line(list, project, eye, point, kCone, 1.5f);
        if (i > 0) Line(list, project, previous, point, kCone, 1.5f);
        previous = point;
    }
}

ImU32 RayColour(EnemyStatesManager::SightRay::Result result) {
    switch (result) {
        case EnemyStatesManager::SightRay::Result::player: return kRayPlayer;
        case EnemyStatesManager::SightRay::Result::blocked: return kRayBlocked;
        case EnemyStatesManager::SightRay::Result::none: return kRayNothing;
    }
    return kRayNothing;
}

void DrawGuard(ImDrawList& list, const Projector& project, const EnemyStatesManager& guard) {
    // attackRange is the fallback; a sight volume replaces it by half its x size, so that ring and
    // cone agree.
    float reach = guard.attackRange;
    if (const Collider* volume = guard.sightVolume()) {
        Bounds bounds = volume->bounds();
        reach = bounds.extents.x;
        Ring(list, project, Vec3(bounds.center.x, guard.transform().position().y + 0.05f, bounds.center.z), reach, kVolume);
    }
    Cone(list, project, guard, reach);
    // The rays show only while the player is in range; one with equal ends has no length to draw.
    if (guard.playerInRange)
        for (const auto& ray : guard.lastSightRays())
            if (ray.from != ray.to) Line(list, project, ray.from, ray.to, RayColour(ray.result), 2.0f);
    // A sighting at exactly the origin counts as none.
    if (guard.state() != guard::CharStates::patrol && guard.previousSighting != Vec3(0.0f)) {
        Line(list, project, guard.transform().position() + kUp * 0.1f, guard.previousSighting + kUp * 0.1f, kSighting, 1.0f);
        Ring(list, project, guard.previousSighting + kUp * 0.05f, 0.3f, kSighting);
    }
    if (auto head = project(guard.transform().position() + kUp * 2.3f)) {
        // The state's number indexes the name table, so the table must keep the enum's order.
        std::string name(EnumNames<guard::CharStates>::names[static_cast<int>(guard.state())]);
        if (!guard.activeAI) name += guard.hasDied() ? " (dead)" : " (stopped)";
        ImVec2 size = ImGui::CalcTextSize(name.c_str());
        list.AddText(ImVec2(head->x - size.x * 0.5f, head->y - size.y), kLabel, name.c_str());
    }
}

// Each recent step's noise as a ring on the floor, fading as it ages; a silent step shows none.
void DrawFootsteps(ImDrawList& list, const Projector& project, const FootstepHandler& steps) {
    double now = Time::time();
    for (const FootstepHandler::Noise& noise : steps.recentNoises()) {
        if (noise.radius <= 0.0f) continue;
        // Subtracted as doubles and narrowed afterwards, so that a clock that has run for long
        // does not cost the age its precision.
        Ring(list, project, noise.point + kUp * 0.03f, noise.radius, NoiseColour(static_cast<float>(now - noise.time)));
    }
}

// The last "seen by" line, in the bottom-left corner, so a developer watching the cones reads why
// the chase started without looking for the HUD's line.
void DrawSightReport(ImDrawList& list, int height, Scene& scene) {
    const SightReport* report = scene.FindObjectOfType<SightReport>();
    if (!report || report->lastLine().empty()) return;
    list.AddText(ImVec2(12.0f, static_cast<float>(height) - 28.0f), IM_COL32(255, 215, 150, 230), report->lastLine().c_str());
}

}  // namespace

void GuardOverlay::Draw(ImDrawList& list, int width, int height, Scene& scene) {
    Camera* camera = Camera::main();
    if (!camera) return;
    Projector project(*camera, width, height);
    for (const EnemyStatesManager* guard : scene.FindObjectsOfType<EnemyStatesManager>()) DrawGuard(list, project, *guard);
    for (const FootstepHandler* steps : scene.FindObjectsOfType<FootstepHandler>()) DrawFootsteps(list, project, *steps);
    DrawSightReport(list, height, scene);
}

}  // namespace hb
