/*
 * Renders a loaded scene from above into PNG files. AddTo registers the map subcommand and its
 * options; Run loads the scene, gathers colliders, nav mesh polygons and guards as ground
 * outlines, works out the area they cover and paints them in layers. Colliders and floors share
 * the Piece type and must be sorted by height before Paint, which shades by it. The plain map and
 * the heat map go through one drawing routine and use the same gathered outlines.
 */
#include "app/MapCommand.h"

#include "app/ArgumentChecks.h"
#include "app/GameStart.h"
#include "ai/EnemyStatesManager.h"
#include "ai/HeatCell.h"
#include "ai/SightCoverage.h"
#include "ai/WaypointGroup.h"
#include "app/LevelMarks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/MapImage.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/time/Runtime.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>

namespace hb {

namespace {
constexpr int kMarginPixels = 16;
constexpr MapImage::Colour kBackground{24, 24, 28, 255};
constexpr MapImage::Colour kMeshOutline{10, 30, 40, 255};
constexpr MapImage::Colour kLowFloor{40, 120, 220, 210};
constexpr MapImage::Colour kHighFloor{60, 200, 90, 130};
constexpr float kCirclePoints = 16;

// Twice the signed area of the triangle o, a, b: positive for a left turn, 0 for points in line.
// For (0,0), (1,0), (0,1) it is 1.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The outline of points seen from above (monotone chain), as ground points.
std::vector<Vec3> FootprintOf(std::vector<Vec2> points) {
    // Sorting by x, then y (which holds world z), lets one pass forward build the lower side and
    // one pass back the upper. Needs at least one point, since points.size() - 1 below would wrap;
    // the shapes give 8, 16 or 32.
    std::sort(points.begin(), points.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    // A point that makes no left turn is popped, equal and in-line points included, so the paired
    // corners of an upright box come out as four.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The limit k + 1 keeps this pass from popping the finished lower side.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    std::vector<Vec3> outline;
    // The walk back ends on the first point again; stopping one short of k leaves that repeat out.
    for (size_t i = 0; i + 1 < k; ++i) outline.push_back({hull[i].x, 0.0f, hull[i].y});
    return outline;
}

// The points lie on the circle, so between them the 16-sided outline falls up to 2% of the radius
// inside it.
void AddCircle(std::vector<Vec2>& points, const Vec3& centre, float radius) {
    for (int i = 0; i < kCirclePoints; ++i) {
        float angle = 6.2831853f * static_cast<float>(i) / kCirclePoints;
        points.push_back({centre.x + radius * std::cos(angle), centre.z + radius * std::sin(angle)});
    }
}

std::vector<Vec3> FootprintOf(const ColliderShape& shape) {
    std::vector<Vec2> points;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            for (int i = 0; i < 8; ++i) {
                Vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
                Vec3 corner = shape.center + shape.rotation * (sign * shape.halfExtents);
                points.push_back({corner.x, corner.z});
            }
            break;
        case ColliderShape::Kind::Sphere:
            AddCircle(points, shape.center, shape.radius);
            break;
        // The hull around the two end circles is the capsule's outline; for an upright one the
        // circles coincide.
        case ColliderShape::Kind::Capsule:
            AddCircle(points, shape.SegmentStart(), shape.radius);
            AddCircle(points, shape.SegmentEnd(), shape.radius);
            break;
    }
    return FootprintOf(std::move(points));
}

MapImage::Colour Mix(MapImage::Colour a, MapImage::Colour b, float t) {
    // The subtraction runs in int, so falling channels work: 200 to 100 at t = 0.25 gives 175. t
    // must stay within 0 to 1 for the result to be sure to fit a byte.
    auto channel = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

constexpr MapImage::Colour kRoute{250, 200, 60, 230};
constexpr MapImage::Colour kConeFill{255, 230, 120, 70};
constexpr MapImage::Colour kConeEdge{255, 220, 90, 220};
constexpr MapImage::Colour kGuard{230, 60, 50, 255};
constexpr MapImage::Colour kFacing{255, 255, 255, 255};
constexpr int kConeSegments = 24;

// routes and cones hold one entry per guard, in the order of guards; a guard without waypoints has
// an empty route.
struct GuardMarks {
    std::vector<std::vector<Vec3>> routes;
    std::vector<std::vector<Vec3>> cones;
    std::vector<std::pair<Vec3, Vec3>> guards;  // position, facing
};

// How far the guard's cone reaches: its trigger volume, else its attack range.
float SightReach(const EnemyStatesManager& guard) {
    const Collider* volume = guard.sightVolume();
    return volume ? volume->bounds().extents.x : guard.attackRange;
}

GuardMarks Guards(const Scene& scene) {
    GuardMarks marks;
    for (const EnemyStatesManager* guard : scene.FindObjectsOfType<EnemyStatesManager>()) {
        const Transform& t = guard->transform();
        Vec3 position = t.position();
        Vec3 forward = t.forward();
        marks.guards.push_back({position, Vec3(forward.x, 0.0f, forward.z)});
        float yaw = std::atan2(forward.x, forward.z);
        float half = guard->fieldOfViewSight * Mathf::kDeg2Rad;
        float reach = SightReach(*guard);
        // A fan: the guard's position, then 25 points on the arc from yaw - half to yaw + half, so
        // fieldOfViewSight counts degrees to each side.
        std::vector<Vec3> cone{position};
        for (int i = 0; i <= kConeSegments; ++i) {
            float a = yaw - half + 2.0f * half * static_cast<float>(i) / kConeSegments;
            cone.push_back(position + reach * Vec3(std::sin(a), 0.0f, std::cos(a)));
        }
        marks.cones.push_back(cone);
        std::vector<Vec3> route;
        if (const WaypointGroup* group = guard->wayPointGroup.get())
            for (const Ref<Transform>& point : group->wayPoints)
                if (point) route.push_back(point->position());
        marks.routes.push_back(route);
    }
    return marks;
}

void DrawGuards(MapImage& image, const GuardMarks& marks) {
    // One kind of mark per pass, so that no guard's cone covers another's route or dot.
    for (const std::vector<Vec3>& cone : marks.cones) {
        image.FillPolygon(cone, kConeFill);
        image.DrawOutline(cone, kConeEdge);
    }
    for (const std::vector<Vec3>& route : marks.routes) {
        for (size_t i = 0; i < route.size(); ++i) {
            // The modulo joins the last waypoint back to the first, closing the loop.
            image.DrawLine(route[i], route[(i + 1) % route.size()], kRoute);
            image.FillCircle(route[i], 0.25f, kRoute);
        }
    }
    for (const auto& [position, facing] : marks.guards) {
        image.FillCircle(position, 0.45f, kGuard);
        // facing is flattened, so a guard looking straight up or down gives a zero vector; the
        // tiny z keeps normalize from dividing by zero.
        image.DrawLine(position, position + glm::normalize(facing + Vec3(0.0f, 0.0f, 1e-6f)) * 1.2f, kFacing);
    }
}

// The spawn point in white, then each objective's places, shaded from yellow (first) to magenta
// (last) and joined in the order they are done.
void DrawLevel(MapImage& image, const LevelMarks& marks) {
    constexpr MapImage::Colour kSpawn{255, 255, 255, 255};
    constexpr MapImage::Colour kFirst{255, 220, 40, 255};
    constexpr MapImage::Colour kLast{230, 40, 220, 255};
    std::optional<Vec3> previous = marks.spawn;
    size_t count = marks.objectives.size();
    for (size_t i = 0; i < count; ++i) {
        // Three objectives get t = 0, 0.5 and 1; a single one would divide by zero and takes 0
        // instead.
        MapImage::Colour colour = Mix(kFirst, kLast, count > 1 ? static_cast<float>(i) / (count - 1) : 0.0f);
        for (const Vec3& place : marks.objectives[i]) {
            if (previous) image.DrawLine(*previous, place, colour);
            image.FillCircle(place, 0.6f, colour);
        }
        // Moves on only after the whole objective, so its places fan out from one point and the
        // next objective starts from the last of them. An objective without places is bridged
        // over.
        if (!marks.objectives[i].empty()) previous = marks.objectives[i].back();
    }
    if (marks.spawn) image.FillCircle(*marks.spawn, 0.7f, kSpawn);
}

// height orders and shades the pieces: a collider's top, or the mean height of a polygon's
// vertices.
struct Piece {
    float height;
    std::vector<Vec3> outline;
};

constexpr float kHeatCell = 0.5f;  // metres between the floor points asked

// Counts the edges crossed by a ray towards +x; an odd count is inside. Comparing with > at both
// ends counts a shared vertex once and skips edges level in z, which would divide by zero.
bool Inside(const std::vector<Vec3>& outline, float x, float z) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec3& a = outline[i];
        const Vec3& b = outline[j];
        if ((a.z > z) != (b.z > z) && x < (b.x - a.x) * (z - a.z) / (b.z - a.z) + a.x) inside = !inside;
    }
    return inside;
}

// Each floor point of the nav mesh, on a grid, coloured by how many guards see a player there
// over their route cycle (HeatCell: a colour and a mark for none, one, two, three or more).
void PaintHeat(MapImage& image, const std::vector<Piece>& polygons, const SightCoverage& coverage) {
    for (const Piece& polygon : polygons) {
        Vec3 min(1e30f), max(-1e30f);
        for (const Vec3& v : polygon.outline) {
            min = glm::min(min, v);
            max = glm::max(max, v);
        }
        // Starts at the middle of a cell on a world-wide grid: from min.x = 1.3 the first x is
        // 1.25. Neighbouring polygons thus sample the same grid, and Inside drops the points that
        // miss the polygon.
        for (float x = std::floor(min.x / kHeatCell) * kHeatCell + kHeatCell / 2; x < max.x; x += kHeatCell)
            for (float z = std::floor(min.z / kHeatCell) * kHeatCell + kHeatCell / 2; z < max.z; z += kHeatCell) {
                if (!Inside(polygon.outline, x, z)) continue;
                // One height stands for the whole polygon, so a sloping one is asked about at its
                // mean height.
                HeatCell::Paint(image, x, z, kHeatCell, coverage.GuardsSeeing(Vec3(x, polygon.height, z)));
            }
    }
}

std::vector<Piece> StaticColliders(const Scene& scene) {
    std::vector<Piece> pieces;
    for (const Collider* collider : scene.FindObjectsOfType<Collider>())
        if (!collider->isTrigger && collider->enabled() && !collider->attachedRigidbody())
            pieces.push_back({collider->bounds().max().y, FootprintOf(collider->worldShape())});
    return pieces;
}

std::vector<Piece> MeshPolygons(const NavMesh& mesh) {
    std::vector<Piece> pieces;
    mesh.ForEachPolygon([&](const std::vector<Vec3>& outline) {
        float height = 0.0f;
        for (const Vec3& v : outline) height += v.y / static_cast<float>(outline.size());
        pieces.push_back({height, outline});
    });
    return pieces;
}

// Lowest first, so that what stands higher is painted over it.
void SortByHeight(std::vector<Piece>& pieces) {
    // Stable, so pieces of equal height keep the order they were found in.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.height < b.height; });
}

void Extend(Vec3& min, Vec3& max, const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces)
        for (const Vec3& v : piece.outline) {
            min = glm::min(min, v);
            max = glm::max(max, v);
        }
}

void Paint(MapImage& image, const std::vector<Piece>& pieces, MapImage::Colour low, MapImage::Colour high,
           const MapImage::Colour* outline) {
    if (pieces.empty()) return;
    // Reads the range from the two ends, which holds only for sorted pieces. Heights 0, 1 and 4
    // give t = 0, 0.25 and 1; pieces all at one height get 0.
    float lowest = pieces.front().height, highest = pieces.back().height;
    for (const Piece& piece : pieces) {
        float t = highest > lowest ? (piece.height - lowest) / (highest - lowest) : 0.0f;
        image.FillPolygon(piece.outline, Mix(low, high, t));
        if (outline) image.DrawOutline(piece.outline, *outline);
    }
}
}  // namespace

void MapCommand::AddTo(CLI::App& app, CommandLine& options) {
    CLI::App* map = app.add_subcommand("map", "Draw a scene's nav mesh and static colliders from above into a PNG file");
    CLI::Option* scene = map->add_option("--scene", options.scene, "Scene to draw: a build-list name or a scene file");
    CLI::Option* level = map->add_option("--level", options.level, "Level to draw, started as the level selection would")
                             ->check(CLI::NonNegativeNumber);
    scene->excludes(level);
    CLI::Option* output =
        map->add_option("-o,--output", options.map.output, "PNG file to write")->check(ArgumentChecks::WritableFile());
    CLI::Option* heat = map->add_option("--heat", options.map.heat,
                                        "PNG file to write with the floor coloured by how many guards see it")
                            ->check(ArgumentChecks::WritableFile());
    // Runs during parsing, after AddTo has returned: the option pointers are copied and belong to
    // the app, while options is held by reference and must still be alive.
    map->callback([&options, scene, level, output, heat] {
        if (scene->count() + level->count() == 0) throw CLI::ValidationError("map", "needs --scene or --level");
        if (output->count() + heat->count() == 0) throw CLI::ValidationError("map", "needs -o or --heat");
        options.map.requested = true;
    });
    map->add_option("--scale", options.map.pixelsPerMetre, "Pixels per metre (default 20)")
        ->check(ArgumentChecks::Number(1.0, true, 200.0, "pixels per metre"));
}

int MapCommand::Run(const CommandLine& options) {
    if (int badScene = GameStart::CheckSceneName(options)) return badScene;
    std::optional<Runtime::Options> runtimeOptions = GameStart::RuntimeOptions(options, true);
    if (!runtimeOptions) return 2;
    // Set before the Runtime exists, so that its start-up and the loading already run under it.
    Files::SetPersistentDataReadOnly(true);
    Runtime runtime(std::move(*runtimeOptions));
    if (int failed = GameStart::LoadFirstScene(runtime, options)) return failed;
    // A level's quest puts its guards and the player in place as the level starts.
    if (options.level) runtime.FixedRateFrame();
    NavMesh& mesh = NavigationSystem::Get().mesh();

    std::vector<Piece> colliders = StaticColliders(runtime.scene());
    std::vector<Piece> polygons = MeshPolygons(mesh);
    SortByHeight(colliders);
    SortByHeight(polygons);
    GuardMarks guards = Guards(runtime.scene());
    // The corners start inside out, so the first point sets both.
    Vec3 min(1e30f), max(-1e30f);
    Extend(min, max, colliders);
    Extend(min, max, polygons);
    // Cones can reach past the walls, so they widen the picture; routes and level marks do not.
    for (const std::vector<Vec3>& cone : guards.cones)
        for (const Vec3& v : cone) {
            min = glm::min(min, v);
            max = glm::max(max, v);
        }
    // Without colliders and floors the area collapses to the origin, as the corners may still be
    // inside out.
    if (colliders.empty() && polygons.empty()) min = max = Vec3(0.0f);

    // Each file gets a fresh image, painted from the bottom up: colliders, floors, heat, guards,
    // level marks. coverage is null for the plain map.
    auto draw = [&](const std::string& file, const SightCoverage* coverage) {
        MapImage image({min.x, min.z}, {max.x, max.z}, options.map.pixelsPerMetre, kMarginPixels);
        image.Fill(kBackground);
        Paint(image, colliders, {70, 70, 76, 170}, {200, 200, 205, 170}, nullptr);
        Paint(image, polygons, kLowFloor, kHighFloor, &kMeshOutline);
        if (coverage) PaintHeat(image, polygons, *coverage);
        DrawGuards(image, guards);
        if (options.level) DrawLevel(image, LevelMarks::Of(runtime.scene()));
        std::string error;
        if (!image.WritePng(file, error)) {
            Log::Error("Map of scene \"{}\": {}", runtime.scene().name(), error);
            return false;
        }
        Log::Info("Map of scene \"{}\" written to {} ({} x {} pixels, {} nav mesh polygons, {} static colliders, {} guards)",
                  runtime.scene().name(), file, image.width(), image.height(), polygons.size(), colliders.size(),
                  guards.guards.size());
        return true;
    };
    if (!options.map.output.empty() && !draw(options.map.output, nullptr)) return 1;
    // Coverage is worked out only when a heat map is asked for, and not after the plain map has
    // failed.
    if (!options.map.heat.empty()) {
        SightCoverage coverage(runtime.scene());
        if (!draw(options.map.heat, &coverage)) return 1;
    }
    return 0;
}

}  // namespace hb
