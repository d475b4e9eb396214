// Scene and data files written to break the reader: numbers that do not fit, nesting deep enough
// to overflow the stack, names that are not UTF-8. Each is refused with the file and the place,
// or, where the game can go on, handled.
#include "engine/core/WorldHash.h"
#include "engine/data/Codec.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Utf8.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>

#include <fstream>
#include <unistd.h>

namespace hb::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Objects nested `levels` deep: {"objects": [{"name": "0", "children": [{"name": "1", ...}]}]}.
std::string NestedObjects(int levels) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) text += R"({"name": ")" + std::to_string(i) + R"(", "position": [0, 1, 0], "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

std::string NestedSettingsArrays(int levels) {
    return R"({"settings": {"deep": )" + std::string(static_cast<size_t>(levels), '[') +
           std::string(static_cast<size_t>(levels), ']') + "}}";
}

class HostileDataFileTest : public ::testing::Test {
protected:
    SceneLoader::Result LoadText(const std::string& text) {
        SceneLoader::Result result;
        std::optional<nlohmann::json> document = JsonFile::Parse(text, "hostile.json", result.error);
        if (!document) return result;
        return SceneLoader::Build(*document, "hostile.json", runtime.assets());
    }

    Runtime runtime{EngineFixtureOptions()};
};

TEST_F(HostileDataFileTest, ValuesThatDoNotFitTheirFieldAreRefusedWithThePlace) {
    struct Case {
        std::string text;
        std::string error;
    };
    std::vector<Case> cases{
        // Beyond double range the JSON library itself gives up; it used to end the program.
        {R"({"objects": [{"name": "P", "position": [1e400, 0, 0]}]})",
         "hostile.json: /: not valid JSON: line 1, column 41: number overflow parsing '1e400'"},
        {"{\"objects\": [\n  {\"position\": [0, -1e999, 0]}]}",
         "hostile.json: /: not valid JSON: line 2, column 20: number overflow parsing '-1e999'"},
        // Beyond float range a field would hold infinity.
        {R"({"objects": [{"name": "P", "position": [1e39, 0, -2]}]})",
         "hostile.json: /objects/0/position/0: 1e+39 is out of range for this field (a float, at most 3.4e38 either way)"},
        {R"({"objects": [{"name": "P", "rotation": [0, -4e38, 0]}]})",
         "hostile.json: /objects/0/rotation/1: -4e+38 is out of range for this field (a float, at most 3.4e38 either way)"},
        {R"({"objects": [{"components": [{"type": "Probe", "hits": 5000000000}]}]})",
         "hostile.json: /objects/0/components/0/hits: 5000000000 is out of range for this field (-2147483648 to 2147483647)"},
    };
    for (const Case& c : cases) {
        SceneLoader::Result result = LoadText(c.text);
        EXPECT_EQ(result.scene, nullptr) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
    }
    // The largest float and "Infinity" where a field allows it still read.
    SceneLoader::Result largest = LoadText(R"({"objects": [{"position": [3.4e38, -3.4e38, 0]}]})");
    ASSERT_NE(largest.scene, nullptr) << largest.error;
}

TEST_F(HostileDataFileTest, NestingIsBoundedWellAboveAnyRealScene) {
    SceneLoader::Result deepest = LoadText(NestedObjects(ObjectReader::kMaxDepth));
    ASSERT_NE(deepest.scene, nullptr) << deepest.error;
    // The deepest object's world position and the world hash walk the whole chain.
    const GameObject* bottom = deepest.scene->Find(std::to_string(0));
    ASSERT_NE(bottom, nullptr);
    while (!bottom->transform().children().empty()) bottom = &bottom->transform().children().front()->gameObject();
    EXPECT_FLOAT_EQ(bottom->transform().position().y, static_cast<float>(ObjectReader::kMaxDepth));
    EXPECT_NE(WorldHash::Of(*deepest.scene), 0u);

    SceneLoader::Result tooDeep = LoadText(NestedObjects(ObjectReader::kMaxDepth + 1));
    EXPECT_EQ(tooDeep.scene, nullptr);
    EXPECT_THAT(tooDeep.error, StartsWith("hostile.json: /objects/0/children/0/children/0/"));
    EXPECT_THAT(tooDeep.error, HasSubstr("/children: objects are nested deeper than 256 levels"));

    // Deep enough to overflow the stack of every recursive walk, were it read.
    for (const std::string& text : {NestedObjects(15000), NestedSettingsArrays(100000)}) {
        SceneLoader::Result result = LoadText(text);
        EXPECT_EQ(result.scene, nullptr);
        EXPECT_THAT(result.error, StartsWith("hostile.json: /: not valid JSON: line 1, column "));
        EXPECT_THAT(result.error, HasSubstr(": nested deeper than 1024 levels"));
    }
    std::string error;
    EXPECT_TRUE(JsonFile::Parse(NestedSettingsArrays(JsonFile::kMaxDepth - 2), "ok.json", error)) << error;
}

TEST(Utf8Test, InvalidBytesAreReplacedAndValidTextKept) {
    struct Case {
        std::string text;
        std::string valid;
    };
    std::vector<Case> cases{
        {"Level \xC3\xA9t\xC3\xA9", "Level \xC3\xA9t\xC3\xA9"},                 // é
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},                                      // a byte no sequence starts with
        {"\xC3", "\xEF\xBF\xBD"},                                                // cut short
        {"\xE0\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                // a surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                                // four bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Valid(c.text), c.valid);
        EXPECT_EQ(Utf8::IsValid(c.text), c.text == c.valid);
    }
}

TEST_F(HostileDataFileTest, TheWorldHashIsTakenWhateverBytesANameHolds) {
    // Names set by code are not checked as a file's are.
    runtime.scene().CreateObject("Caf\xE9");
    EXPECT_NO_THROW(WorldHash::Of(runtime.scene()));
}

TEST(HostileDataRunTest, ASceneFileWhoseNameIsNotUtf8RunsAndReportsAValidName) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("hb-utf8-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::path scene = folder / "Caf\xE9.json";
    std::filesystem::copy_file(Fixture("engine/scenes/Plain.json"), scene, std::filesystem::copy_options::overwrite_existing);
    ProcessResult run = RunHousebreak("--headless --seconds 0.1 --assets '" + Fixture("engine").string() + "' --scene '" +
                                      scene.string() + "'");
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ClosingLine(run.output)["scene"], "Caf\xEF\xBF\xBD");
}

TEST(HostileDataRunTest, ANumberTooLargeForADoubleIsAnErrorOfTheFile) {
    std::filesystem::path scene =
        std::filesystem::temp_directory_path() / ("hb-huge-" + std::to_string(::getpid()) + ".json");
    std::ofstream(scene) << R"({"objects": [{"name": "Player", "position": [1e400, 0, 0]}]})";
    ProcessResult run = RunHousebreak("--headless --seconds 0.1 --assets '" + Fixture("engine").string() + "' --scene '" +
                                      scene.string() + "'");
    std::filesystem::remove(scene);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr(scene.string() + ": /: not valid JSON: line 1, column 46: number overflow parsing '1e400'"));
}

// 25 templates, each holding two copies of the next, would build 2^25 objects.
TEST_F(HostileDataFileTest, TemplatesThatMultiplyStopAtTheObjectLimitWithTheFileAndPlace) {
    SceneLoader::Result result = LoadText(R"({"objects": [{"template": "templates/multiply/T00.json"}]})");
    EXPECT_FALSE(result.scene);
    EXPECT_THAT(result.error, HasSubstr("hostile.json: /objects/0/template: cannot load asset \"templates/multiply/T00.json\""));
    EXPECT_THAT(result.error, HasSubstr("templates/multiply/T08.json: /object/children/1/template: with this object the file "
                                        "would hold 131071 objects, more than the 100000 a scene or template may hold"));
    // Below the limit the same templates load.
    SceneLoader::Result small = LoadText(R"({"objects": [{"template": "templates/multiply/T10.json"}]})");
    EXPECT_TRUE(small.scene) << small.error;
}

TEST_F(HostileDataFileTest, AnObjectNameWithASlashIsRefusedWhereItIsRead) {
    SceneLoader::Result result = LoadText(R"({"objects": [{"name": "Hall"}, {"name": "Hall/Guard"}]})");
    EXPECT_FALSE(result.scene);
    EXPECT_EQ(result.error, "hostile.json: /objects/1/name: an object name may not hold \"/\", got \"Hall/Guard\"");
}

}  // namespace
}  // namespace hb::test
