/*
 * Checks when a nav mesh saved on disk is used, when it is rebuilt and when none is written. Each
 * test has a data folder to itself and a scene with a floor and a wall, and each build goes
 * through the navigation system, which reads or writes the cache on the way. A cache that is used
 * leaves no info line, while a rejected one leaves exactly one with the reason, so the tests read
 * the log to tell the two apart. They also compare the file's bytes and the mesh's polygon count.
 */
#include "engine/files/Files.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "tests/navigation/NavigationFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <fstream>
#include <unistd.h>

namespace hb::test {
namespace {

using ::testing::HasSubstr;

// A file that cannot be read comes back as an empty string, so a caller that needs the cache to
// exist must check for that.
std::string Read(const std::filesystem::path& file) { return Files::ReadAll(file).value_or(""); }

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

uint64_t KeyOf(const std::string& cache) {
    uint64_t key;
    // Copying the bytes avoids an unaligned read. The string must hold at least 24 bytes, the
    // offset of 16 plus the 8 of the key.
    std::memcpy(&key, cache.data() + 16, sizeof(key));  // after the magic, version and a spare word
    return key;
}

// A scene that keeps its nav mesh in a data folder of its own.
class NavMeshCacheTest : public NavigationTest {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart, and a folder left by an earlier
        // run is deleted before use. The data path is global, so the previous one is kept for
        // TearDown to restore.
        dataDir = std::filesystem::temp_directory_path() /
                  ("hb-navcache-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        previousDataDir = Files::PersistentDataPath();
        Files::SetPersistentDataPath(dataDir);
        runtime.scene().SetIdentity("Cached", -1, nlohmann::json::parse(R"({"navigation": {"cache": true}})"));
        AddBox("Floor", {-5, -0.5f, -5}, {5, 0, 5});
        // The wall ends at x 3 on a floor that reaches x 5, so a path between the two sides exists
        // but has to bend round that end.
        wall = &AddBox("Wall", {-5, 0, -0.2f}, {3, 2, 0.2f});
    }
    void TearDown() override {
        Files::SetPersistentDataPath(previousDataDir);
        std::filesystem::remove_all(dataDir);
    }

    NavigationSystem& Build() {
        NavigationSystem& navigation = NavigationSystem::Get();
        navigation.Build(runtime.scene());
        return navigation;
    }
    std::filesystem::path CacheFile() const { return dataDir / "navmesh" / "Cached.navmesh"; }
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.lines)
            if (line.level == LogLevel::Info) lines.push_back(line.text);
        return lines;
    }

public:
    // These are public because the spoil functions reach the wall through a NavMeshCacheTest
    // reference, which protected access from a derived test class would not allow.
    std::filesystem::path dataDir, previousDataDir;
    BoxCollider* wall = nullptr;
};

TEST_F(NavMeshCacheTest, TheFirstBuildIsSavedAndTrustedAfterwards) {
    Build();
    std::string saved = Read(CacheFile());
    ASSERT_FALSE(saved.empty());
    int polygons = NavigationSystem::Get().mesh().polygonCount();

    // A cache that passes its checks is used as it stands: here one holding a plain floor.
    NavMeshGeometry floor;
    floor.AddBox({0, -0.25f, 0}, kIdentity, {5, 0.25f, 5});
    NavMeshBuildResult plain = NavMeshBuilder::Build(floor, NavMeshSettings{});
    // The plain floor is saved under the key of the real scene, so nothing about the file gives it
    // away; only the different polygon count below shows that it was used.
    ASSERT_TRUE(NavMeshCache::Save(CacheFile(), KeyOf(saved), plain.data));
    NavigationSystem& navigation = Build();
    EXPECT_THAT(InfoLines(), ::testing::IsEmpty());
    EXPECT_NE(navigation.mesh().polygonCount(), polygons);
    EXPECT_TRUE(navigation.IsReachable({0, 0, -3}, {0, 0, 3}));
}

TEST_F(NavMeshCacheTest, ACacheThatFailsItsCheckIsRebuiltAndSavedAgain) {
    struct Case {
        const char* name;
        void (*spoil)(const std::filesystem::path& file, NavMeshCacheTest& test);
        const char* reason;
    };
    std::vector<Case> cases{
        {"a flipped byte",
         [](const std::filesystem::path& file, NavMeshCacheTest&) {
             std::string bytes = Read(file);
             // Flipping a single bit changes the byte whatever its value was.
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
             Write(file, bytes);
         },
         "its checksum does not match"},
        {"cut short",
         [](const std::filesystem::path& file, NavMeshCacheTest&) { Write(file, Read(file).substr(0, 200)); },
         "it holds 160 bytes of data where its header says"},
        {"not a cache", [](const std::filesystem::path& file, NavMeshCacheTest&) { Write(file, std::string(64, 'x')); },
         "it is not a nav mesh cache of this version"},
        {"too short to hold a header", [](const std::filesystem::path& file, NavMeshCacheTest&) { Write(file, "hb"); },
         "it is too short"},
        {"good checksum, bad mesh",
         [](const std::filesystem::path& file, NavMeshCacheTest&) {
             // Save writes a matching checksum and the key is the right one, so only loading the
             // mesh itself can reject these 300 bytes.
             NavMeshCache::Save(file, KeyOf(Read(file)), std::vector<unsigned char>(300, 7));
         },
         "nav mesh data has the wrong format or version"},
        {"the wall moved",
         [](const std::filesystem::path&, NavMeshCacheTest& test) {
             test.wall->transform().SetPosition({-1, 1, 0.5f});
         },
         "the scene's geometry or settings changed"},
    };
    for (const Case& c : cases) {
        // This is the wall's original centre. Building here ensures a good cache for the scene
        // before each case spoils it.
        wall->transform().SetPosition({-1, 1, 0});
        Build();
        std::string good = Read(CacheFile());
        c.spoil(CacheFile(), *this);
        log.Clear();
        NavigationSystem& navigation = Build();

        std::vector<std::string> info = InfoLines();
        ASSERT_EQ(info.size(), 1u) << c.name;
        EXPECT_THAT(info[0], HasSubstr("Nav mesh cache " + CacheFile().string() + " is not used (")) << c.name;
        EXPECT_THAT(info[0], HasSubstr(c.reason)) << c.name;
        EXPECT_THAT(info[0], HasSubstr("building afresh")) << c.name;
        NavMeshPath round = navigation.FindPath({0, 0, -3}, {0, 0, 3});
        EXPECT_EQ(round.status, NavMeshPathStatus::PathComplete) << c.name;
        // A straight path has two corners, its start and end. A third means that it bends round
        // the wall, so the mesh was really rebuilt from the scene.
        EXPECT_GE(round.corners.size(), 3u) << c.name << ": the wall stands in the way";

        log.Clear();
        Build();
        EXPECT_THAT(InfoLines(), ::testing::IsEmpty()) << c.name << ": the rebuilt cache is good again";
        // Rebuilding the same scene must give the same bytes. The moved wall is left out because
        // its geometry, and so its file, differs.
        if (std::string(c.name) != "the wall moved") {
            EXPECT_EQ(Read(CacheFile()), good) << c.name;
        }
    }
}

TEST_F(NavMeshCacheTest, WithoutTheSettingNothingIsWritten) {
    runtime.scene().SetIdentity("Cached", -1, nlohmann::json::object());
    Build();
    // SetUp empties the folder and builds nothing, so a file here could only come from this build.
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
}

}  // namespace
}  // namespace hb::test
