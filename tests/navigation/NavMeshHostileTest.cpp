// Geometry that Recast cannot voxelise and nav-mesh caches edited by hand: refused with a reason,
// and the scene plays on.
#include "engine/files/Files.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshTileCheck.h"
#include "tests/navigation/NavigationFixture.h"
#include "tests/support/HousebreakProcess.h"

#include <DetourCommon.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <unistd.h>

namespace hb::test {
namespace {

using ::testing::HasSubstr;

// Loads the three scenes in turn into the fixture's one runtime, so each refusal also has to leave
// the runtime fit to load the next scene.
TEST_F(NavigationTest, GeometryNarrowerThanACellOrTooFarOutIsRefusedAndTheScenePlaysOn) {
    struct Case {
        const char* scene;
        const char* reason;
    };
    // A 1 cm box; a 1 m box ten thousand kilometres out, whose width floats lose; a 10 m floor
    // as far out, whose cells they cannot tell apart.
    for (const Case& c : {Case{"TinyBox", "narrower than one cell of"}, Case{"FarBox", "narrower than one cell of"},
                          Case{"FarFloor", "m from the origin, where floats are"}}) {
        log.Clear();
        ASSERT_TRUE(runtime.LoadSceneNow(Fixture("readers/scenes/" + std::string(c.scene) + ".json").string())) << c.scene;
        NavigationSystem& navigation = NavigationSystem::Get();
        // The fixture's Load makes the same mesh() call to have the mesh built, so it comes before
        // the log is searched for the reason.
        EXPECT_TRUE(navigation.mesh().empty()) << c.scene;
        bool reported = false;
        // A single error line has to carry everything: find() returning 0 means the line starts
        // with the scene's own name, and the reason and the outcome follow in the same text.
        for (const auto& line : log.lines)
            if (line.level == LogLevel::Error && line.text.find("Nav mesh for scene \"" + std::string(c.scene) +
                                                                "\" cannot be built: ") == 0 &&
                line.text.find(c.reason) != std::string::npos && line.text.find("the mesh is empty") != std::string::npos)
                reported = true;
        EXPECT_TRUE(reported) << c.scene;
        // Nothing is compared here. The frames show that the scene still runs while its mesh is
        // empty.
        for (int frame = 0; frame < 30; ++frame) runtime.FixedRateFrame();
    }
}

// Goes through the command line in a process of its own: the refusal is printed but is no failure,
// so the exit code stays 0 and a map with no polygons is drawn.
TEST(NavMeshHostileMapTest, TheMapOfGeometryNarrowerThanACellIsDrawnWithAnEmptyMesh) {
    // The process id in the name keeps test processes that run at the same time from writing to
    // one file.
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("hb-tiny-" + std::to_string(::getpid()) + ".png");
    ProcessResult run = RunHousebreak("--assets " + Fixture("navigation").string() + " map --scene " +
                                      Fixture("readers/scenes/TinyBox.json").string() + " -o " + file.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("narrower than one cell"));
    EXPECT_THAT(run.output, HasSubstr("0 nav mesh polygons"));
    // Removing a file that does not exist is no error, so this also holds when the run wrote no
    // picture.
    std::filesystem::remove(file);
}

// A good tile of the builder's, and where its arrays lie, to spoil one field at a time.
class TamperedTileTest : public ::testing::Test {
protected:
    // Builds one tile and works out the byte offset of each array in it. Detour stores them one
    // after another without offsets: header, vertices, polygons, links, detail meshes, detail
    // vertices, detail triangles, bounding-volume tree. Each start is the previous start plus the
    // previous array's length, so the order of the sums below must match that layout.
    void SetUp() override {
        NavMeshGeometry geometry;
        geometry.AddBox({0, -0.25f, 0}, kIdentity, {5, 0.25f, 5});
        geometry.AddBox({-1, 1, 0}, kIdentity, {3, 1, 0.2f});
        // A ramp, so that the height detail has vertices of its own.
        geometry.AddBox({3, 0.2f, 3}, glm::angleAxis(0.35f, Vec3(1, 0, 0)), {1.5f, 0.25f, 1.5f});
        NavMeshBuildResult built = NavMeshBuilder::Build(geometry, NavMeshSettings{});
        // A fatal failure in SetUp keeps the test body from running, so no case pokes at offsets
        // taken from a tile that was not built.
        ASSERT_TRUE(built.ok() && !built.data.empty()) << built.error;
        good = built.data;
        std::memcpy(&header, good.data(), sizeof(header));
        // The cases below spoil bounding-volume node 0 and detail vertex 0. Without at least one
        // of each, those writes would land in some other array or past the end.
        ASSERT_GT(header.bvNodeCount, 0);
        ASSERT_GT(header.detailVertCount, 0);
        // Detour pads each array to a multiple of four bytes, so a length of 13 would take up 16.
        // The same rounding is needed here or every later offset would drift.
        auto part = [](size_t element, int count) { return static_cast<size_t>(dtAlign4(static_cast<int>(element) * count)); };
        verts = part(sizeof(dtMeshHeader), 1);
        // A vertex is three floats, 12 bytes, so five vertices take 60 bytes and the y of vertex 0
        // lies 4 bytes after the start of the array.
        polys = verts + part(12, header.vertCount);
        // The links take up room in the data although Detour fills them in only when the tile is
        // added to a mesh, so they must be counted to reach the detail meshes.
        size_t links = polys + part(sizeof(dtPoly), header.polyCount);
        detailMeshes = links + part(sizeof(dtLink), header.maxLinkCount);
        detailVerts = detailMeshes + part(sizeof(dtPolyDetail), header.detailMeshCount);
        detailTris = detailVerts + part(12, header.detailVertCount);
        // A detail triangle is four bytes: three corner indices and one byte of edge flags.
        bvTree = detailTris + part(4, header.detailTriCount);
    }

    // Overwrites sizeof(T) bytes at a byte offset, so the type of the value decides how much is
    // changed; hence the casts to unsigned short for polygon fields. The copy needs no alignment.
    // The offset is not checked, so the caller must keep the whole value inside the data.
    template <class T>
    static void Poke(std::vector<unsigned char>& data, size_t offset, T value) {
        std::memcpy(data.data() + offset, &value, sizeof(T));
    }

    // Stays as built: each case spoils a copy. The header is likewise a copy, so its counts remain
    // the true ones after a case has changed those in the data.
    std::vector<unsigned char> good;
    dtMeshHeader header{};
    // Byte offsets from the start of the tile, each naming element 0 of its array.
    size_t verts = 0, polys = 0, detailMeshes = 0, detailVerts = 0, detailTris = 0, bvTree = 0;
};

TEST_F(TamperedTileTest, EveryFieldDetourFollowsIsChecked) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The name appears in failure messages, spoil edits the copy in place, and problem is a piece
    // of the reason that must be given.
    struct Case {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> spoil;
        const char* problem;
    };
    // A neighbour entry is 0 for a border edge and otherwise the polygon's index plus one. With 5
    // polygons, 5 names the last one and 6 is the first value that names none.
    size_t polyNeis = polys + offsetof(dtPoly, neis);
    // Offsets are used without an index, so the damage and the reason concern element 0. In
    // areaAndtype the top two bits hold the type, so 0x40 turns a ground polygon into an off-mesh
    // one. A node's i is a polygon index when it is not negative; otherwise -i is how many nodes
    // to skip, which is why the smallest int, whose negation overflows, has a case of its own.
    std::vector<Case> cases{
        {"a vertex that is not a number", [&](auto& d) { Poke(d, verts + 4, kNaN); }, "vertex 0 is not a finite point"},
        {"a vertex far outside", [&](auto& d) { Poke(d, verts, 3e38f); }, "vertex 0 is not a finite point inside its bounds"},
        {"a detail vertex that is infinite",
         [&](auto& d) { Poke(d, detailVerts, std::numeric_limits<float>::infinity()); }, "detail vertex 0"},
        {"bounds that are not numbers", [&](auto& d) { Poke(d, offsetof(dtMeshHeader, bmax), kNaN); }, "its bounds"},
        {"bounds far out", [&](auto& d) { Poke(d, offsetof(dtMeshHeader, bmin), -1e30f); }, "too far from the origin"},
        {"a bounds scale that is not a number", [&](auto& d) { Poke(d, offsetof(dtMeshHeader, bvQuantFactor), kNaN); },
         "bounds scale"},
        {"room for no links", [&](auto& d) {
             // The links' room shrinks to none and the following arrays move up by as much.
             std::vector<unsigned char> shrunk(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(polys + static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(dtPoly)) * header.polyCount))));
             shrunk.insert(shrunk.end(), d.begin() + static_cast<std::ptrdiff_t>(detailMeshes), d.end());
             d = shrunk;
             // The count has to shrink along with the bytes. Otherwise the tile would be refused
             // because its counts and size disagree, and the missing room for links would go
             // untested.
             Poke(d, offsetof(dtMeshHeader, maxLinkCount), 0);
         }, "it has room for no links"},
        {"a polygon corner that does not exist",
         [&](auto& d) { Poke(d, polys + offsetof(dtPoly, verts), static_cast<unsigned short>(header.vertCount)); },
         "polygon 0 names a vertex that does not exist"},
        {"a neighbour that does not exist",
         [&](auto& d) { Poke(d, polyNeis, static_cast<unsigned short>(header.polyCount + 1)); },
         "polygon 0 names a neighbour that does not exist"},
        {"an off-mesh polygon", [&](auto& d) { d[polys + offsetof(dtPoly, areaAndtype)] |= 0x40; },
         "polygon 0 is not a ground polygon"},
        {"height detail outside the tile",
         [&](auto& d) { Poke(d, detailMeshes + offsetof(dtPolyDetail, triBase), static_cast<unsigned>(header.detailTriCount)); },
         "the height detail of polygon 0 lies outside the tile"},
        {"a height triangle corner that does not exist", [&](auto& d) { d[detailTris] = 0xff; },
         "a height triangle of polygon 0 names a corner that does not exist"},
        {"height triangles with no outline",
         [&](auto& d) {
             dtPolyDetail detail;
             std::memcpy(&detail, d.data() + detailMeshes, sizeof(detail));
             // Clears the edge flags of polygon 0's own triangles, which begin at triBase in the
             // array all polygons share. With triBase 2, triangle 1 has its flags at byte 4 * 3 +
             // 3 = 15.
             for (unsigned t = 0; t < detail.triCount; ++t) d[detailTris + 4 * (detail.triBase + t) + 3] = 0;
         },
         "the height triangles of polygon 0 have no outline"},
        {"a bounding-volume leaf past the polygons",
         [&](auto& d) { Poke(d, bvTree + offsetof(dtBVNode, i), header.polyCount); }, "bounding-volume node 0 leads outside"},
        {"a bounding-volume skip past the end",
         [&](auto& d) { Poke(d, bvTree + offsetof(dtBVNode, i), -(header.bvNodeCount + 1)); },
         "bounding-volume node 0 leads outside"},
        {"the smallest skip", [&](auto& d) { Poke(d, bvTree + offsetof(dtBVNode, i), std::numeric_limits<int>::min()); },
         "bounding-volume node 0 leads outside"},
        // Tiles whose polygons fold over or link to polygons they do not touch send Detour's
        // ray walk round in circles.
        {"a neighbour that does not share the edge",
         [&](auto& d) {
             // Polygon 0's first inner edge leads to a polygon other than the one across it.
             dtPoly poly;
             std::memcpy(&poly, d.data() + polys, sizeof(poly));
             for (int j = 0; j < poly.vertCount; ++j)
                 if (poly.neis[j] != 0 && !(poly.neis[j] & DT_EXT_LINK)) {
                     // Moves on to the next polygon number and wraps at the end: of 5 polygons, 3
                     // becomes 4 and 5 becomes 1. The result still names an existing polygon, so
                     // only the comparison of edges can find it wrong.
                     Poke(d, polyNeis + 2 * static_cast<size_t>(j),
                          static_cast<unsigned short>(poly.neis[j] % header.polyCount + 1));
                     break;
                 }
         },
         "do not share their edge"},
        {"a polygon folded over",
         [&](auto& d) {
             // Its first two corners swapped: it turns the other way from every other polygon.
             dtPoly poly;
             std::memcpy(&poly, d.data() + polys, sizeof(poly));
             // A triangle a, b, c becomes b, a, c and winds the other way; with more corners the
             // outline crosses itself. All corners still exist, so the check for missing vertices
             // does not catch it.
             std::swap(poly.verts[0], poly.verts[1]);
             std::memcpy(d.data() + polys, &poly, sizeof(poly));
         },
         "is not convex or turns the wrong way"},
        {"a tile away from the origin", [&](auto& d) { Poke(d, offsetof(dtMeshHeader, x), 3); }, "not the tile at the origin"},
        {"counts that disagree with the size", [&](auto& d) { Poke(d, offsetof(dtMeshHeader, detailTriCount), header.detailTriCount + 1); },
         "its counts and size do not agree"},
    };
    // The untouched tile has to pass first. Otherwise a check that refused everything would
    // satisfy the cases below.
    EXPECT_EQ(NavMeshTileCheck::Problem(good), "");
    for (const Case& c : cases) {
        std::vector<unsigned char> data = good;
        c.spoil(data);
        NavMesh mesh;
        std::string error;
        // Goes through Load rather than the check itself, which shows that loading refuses the
        // tile, leaves the mesh empty and passes the reason on.
        EXPECT_FALSE(mesh.Load(data, error)) << c.name;
        EXPECT_TRUE(mesh.empty()) << c.name;
        EXPECT_THAT(error, HasSubstr("nav mesh data is damaged: ")) << c.name;
        EXPECT_THAT(error, HasSubstr(c.problem)) << c.name;
    }
}

// The whole way: a cache file edited with its checksum recomputed is not used, and the mesh is
// built afresh, so that agents walk on as before.
TEST_F(NavigationTest, ACacheEditedWithItsChecksumRecomputedIsRebuilt) {
    std::filesystem::path previous = Files::PersistentDataPath();
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("hb-tampered-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    Files::SetPersistentDataPath(dataDir);
    // The name decides the cache file's name, and the settings switch caching on for this scene.
    runtime.scene().SetIdentity("Tampered", -1, nlohmann::json::parse(R"({"navigation": {"cache": true}})"));
    AddBox("Floor", {-5, -0.5f, -5}, {5, 0, 5});
    NavigationSystem::Get().Build(runtime.scene());
    std::filesystem::path file = dataDir / "navmesh" / "Tampered.navmesh";
    std::string bytes = Files::ReadAll(file).value_or("");
    // A failed read became an empty string above and stops here, before the key is read and the
    // first 40 bytes are skipped.
    ASSERT_GT(bytes.size(), 40u);
    uint64_t key;
    std::memcpy(&key, bytes.data() + 16, sizeof(key));
    std::vector<unsigned char> tile(bytes.begin() + 40, bytes.end());
    float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(tile.data() + dtAlign4(sizeof(dtMeshHeader)), &nan, sizeof(nan));
    // Packing again with the old key gives the spoiled tile a matching checksum, so the NaN in the
    // first vertex is all that is left to refuse.
    ASSERT_TRUE(Files::WriteAtomic(file, NavMeshCache::Pack(key, tile)));

    log.Clear();
    NavigationSystem& navigation = NavigationSystem::Get();
    // The scene has not changed, so this build looks for the same cache file and meets the edited
    // one.
    navigation.Build(runtime.scene());
    bool reported = false;
    for (const auto& line : log.lines)
        reported |= line.text.find("is not used (nav mesh data is damaged: vertex 0") != std::string::npos &&
                    line.text.find("building afresh") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_FALSE(navigation.mesh().empty());
    // Both points lie on the floor box, six metres apart, so a path between them shows that the
    // new mesh is usable and not merely present.
    EXPECT_TRUE(navigation.IsReachable({-3, 0, -3}, {3, 0, 3}));
    Files::SetPersistentDataPath(previous);
    std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace hb::test
