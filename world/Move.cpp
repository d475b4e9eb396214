/*
 * Start aims at the first point; each Update switches to the next target if the current one is
 * reached, then moves and turns by a fixed fraction of what is left. Separate indices for points
 * and orientations advance together.
 */
#include "world/Move.h"

#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"

#include <glm/geometric.hpp>

namespace hb {

HB_REGISTER(Move);

namespace {
// With 3 points the index runs 0, 1, 2, 0. An empty list gives 0 and avoids a modulo by zero.
int NextIndex(int index, size_t count) { return count == 0 ? 0 : (index + 1) % static_cast<int>(count); }
}  // namespace

void Move::Describe(TypeBuilder<Move>& type) {
    type.Field("points", &Move::points).Field("orients", &Move::orients).Field("accuracy", &Move::accuracy);
}

void Move::Validate(WiringCheck& check) const {
    if (points.empty()) check.Missing("points");
    if (orients.size() != points.size()) check.Problem("orients", "needs one orientation per point");
}

bool Move::V3Equal(const Vec3& a, const Vec3& b) const {
    Vec3 d = a - b;
    // An accuracy of 0.04 means closer than 0.2 units. The test is strict, so an accuracy of 0 is
    // never met.
    return glm::dot(d, d) < accuracy;
}

void Move::Start() {
    indexp = indexo = 0;
    if (!points.empty()) targetPos = points.front();
    if (!orients.empty()) targetOr = orients.front();
}

void Move::Update() {
    if (points.empty()) return;
    currentPosiition = transform().position();
    if (V3Equal(currentPosiition, targetPos)) {
        indexp = NextIndex(indexp, points.size());
        indexo = NextIndex(indexo, orients.size());
        targetPos = points[static_cast<size_t>(indexp)];
        if (!orients.empty()) targetOr = orients[static_cast<size_t>(indexo)];
    }
    // From 10 units away the first step is 0.1 and the next 0.099; the steps keep shrinking, so
    // arrival needs the tolerance.
    transform().SetPosition(currentPosiition + (targetPos - currentPosiition) * kEase);
    if (!orients.empty()) transform().SetRotation(Rotation::Lerp(transform().rotation(), Rotation::Euler(targetOr), kEase));
}

}  // namespace hb
