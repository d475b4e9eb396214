/*
 * Searches a level's walkable ground breadth first from each spawn point and turns the ways out it
 * meets into findings. Run hands each spawn to WaysOut, which spreads over a grid of cells:
 * GroundBelow gives a neighbouring cell its floor height and RoomFor decides whether a body fits
 * there. Both queries share one filter, Stops, so a collider that cannot be a floor cannot be a
 * wall either. Nothing is kept between spawns; each search starts with its own visited set.
 */
#include "app/EnclosureCheck.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "world/Door.h"
#include "world/LevelBounds.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_set>

namespace hb {

namespace {

// The player's capsule (radius 0.3, from 0.5 m to 1.7 m above its feet: below that it steps
// over things), a little thinner so that no gap it fits through is missed.
constexpr float kBodyRadius = 0.28f;
constexpr float kBodyLow = 0.8f;
constexpr float kBodyHigh = 1.4f;
// Storeys and landings apart: cells at one (x, z) whose floors differ by more are different places.
constexpr float kStoreyStep = 0.5f;

// What stops the player for good: not a trigger, not a door (the player opens doors), not
// anything that moves with a body of its own.
bool Stops(const Collider& collider) {
    return !collider.isTrigger && !collider.attachedRigidbody() && !collider.gameObject().GetComponentInParent<Door>(true);
}

struct Cell {
    int x;
    int z;
    float y;
};

// Packs a cell into 21 bits per axis, offset by 2^20 so that negative indices stay distinct. The
// height goes in as the nearest count of half metres: floors at 3.0 and 3.2 both give 6 and are
// one place, a floor at 4.0 gives 8 and is another.
uint64_t Key(int x, int z, float y) {
    auto part = [](int value) { return static_cast<uint64_t>(value + (1 << 20)) & 0x1FFFFF; };
    return part(x) << 42 | part(z) << 21 | part(static_cast<int>(std::lround(y / kStoreyStep)));
}

}  // namespace

// Keeps a reference, so `bounds` must outlive the check.
EnclosureCheck::EnclosureCheck(const LevelBounds& bounds) : bounds_(bounds) { Physics::SyncTransforms(); }

std::optional<float> EnclosureCheck::GroundBelow(float x, float fromY, float z) const {
    // The ray ends kMargin below the level's box: with the box's bottom at 0 and a start at 1.5 it
    // is 3.5 m long. A start already below that end has no ground.
    float depth = fromY - (bounds_.box().min().y - kMargin);
    if (depth <= 0.0f) return std::nullopt;
    for (const RaycastHit& hit : Physics::RaycastAll(Vec3(x, fromY, z), -kUp, depth, LayerMask::Everything(),
                                                     QueryTriggerInteraction::Ignore))
        if (Stops(*hit.collider)) return hit.point.y;
    return std::nullopt;
}

bool EnclosureCheck::RoomFor(const Vec3& feet) const {
    for (float height : {kBodyLow, kBodyHigh})
        for (const Collider* collider : Physics::OverlapSphere(feet + kUp * height, kBodyRadius, LayerMask::Everything(),
                                                               QueryTriggerInteraction::Ignore))
            if (Stops(*collider)) return false;
    return true;
}

std::vector<EnclosureCheck::WayOut> EnclosureCheck::WaysOut(const Vec3& spawn) const {
    std::optional<WayOut> beyond, fall;
    std::optional<float> start = GroundBelow(spawn.x, spawn.y + 1.0f, spawn.z);
    if (!start) return {{spawn, true}};
    std::unordered_set<uint64_t> seen{Key(0, 0, *start)};
    std::deque<Cell> open{{0, 0, *start}};
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // First in, first out, so the first way out of a kind is the one fewest grid steps away; the
    // search ends early once both kinds are found.
    while (!open.empty() && !(beyond && fall)) {
        Cell cell = open.front();
        open.pop_front();
        for (const auto& step : kSteps) {
            int x = cell.x + step[0], z = cell.z + step[1];
            float worldX = spawn.x + static_cast<float>(x) * kCell, worldZ = spawn.z + static_cast<float>(z) * kCell;
            // The ray starts kClimb above the cell being left, not above the spawn, so climbs add
            // up step by step along stairs.
            std::optional<float> ground = GroundBelow(worldX, cell.y + kClimb, worldZ);
            if (!ground) {
                if (!fall) fall = WayOut{Vec3(worldX, cell.y, worldZ), true};
                continue;
            }
            Vec3 feet(worldX, *ground, worldZ);
            // The insert comes first, so a cell without room is marked too and not tested again.
            if (!seen.insert(Key(x, z, *ground)).second || !RoomFor(feet)) continue;
            // Ground beyond the margin is recorded but not queued, which keeps the flood from
            // spreading on outside the level.
            if (bounds_.DistanceOutside(feet) > kMargin) {
                if (!beyond) beyond = WayOut{feet, false};
                continue;
            }
            open.push_back({x, z, *ground});
        }
    }
    std::vector<WayOut> ways;
    if (fall) ways.push_back(*fall);
    if (beyond) ways.push_back(*beyond);
    return ways;
}

std::vector<CheckFinding> EnclosureCheck::Run(const std::vector<CheckPlace>& spawns) const {
    std::vector<CheckFinding> findings;
    for (const CheckPlace& spawn : spawns)
        for (const WayOut& way : WaysOut(spawn.position))
            findings.push_back({spawn.path, way.fall ? fmt::format("the ground ends at {}: a player walking off it from "
                                                                   "here falls out of the world",
                                                                   Where(way.point))
                                                     : fmt::format("a player can walk from here to {}, {:.1f} m "
                                                                   "outside the level's bounds",
                                                                   Where(way.point), bounds_.DistanceOutside(way.point))});
    return findings;
}

}  // namespace hb
