// Our save files against the reference BinaryFormatter, in both directions.
#include "flow/GameData.h"
#include "flow/NrbfReader.h"
#include "tests/flow/SaveCases.h"
#include "tests/flow/SavePeer.h"
#include "tests/flow/SaveTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// The peer prints floats in round-trip text and drops the sign of zero, so numbers are compared
// as float values; everything else exactly.
void ExpectSameJson(const nlohmann::json& peer, const nlohmann::json& ours, const std::string& where) {
    if (ours.is_number() && peer.is_number()) {
        EXPECT_EQ(static_cast<float>(peer.get<double>()), static_cast<float>(ours.get<double>())) << where;
    } else if (ours.is_structured() && peer.type() == ours.type() && peer.size() == ours.size()) {
        // The sizes already match, so walking our side is enough: an extra key in the peer means
        // one of ours is missing there. A missing key comes back as null and fails against any
        // value of ours but null. Values that differ in type or size go to the last branch and
        // fail as a whole.
        for (auto it = ours.begin(); it != ours.end(); ++it) {
            // Only object iterators have a key(), so array elements are named by their index,
            // giving paths such as "name/0" in the failure message.
            std::string key = ours.is_object() ? it.key() : std::to_string(std::distance(ours.begin(), it));
            ExpectSameJson(ours.is_object() ? peer.value(it.key(), nlohmann::json()) : peer[std::stoul(key)], *it,
                           where + "/" + key);
        }
    } else {
        EXPECT_EQ(peer, ours) << where;
    }
}

class SavePeerTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test calls the peer
        // before Ensure has succeeded.
        ASSERT_TRUE(SavePeer::Ensure(error)) << error;
    }
};

TEST_F(SavePeerTest, BinaryFormatterReadsOurFilesAsTheSameValues) {
    fs::path folder = fs::temp_directory_path() / ("hb-save-ours-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::vector<SaveCase> cases = SaveCases();
    // The added case starts from the default values and gives its levels the names Scene0, Scene1
    // and so on, so no name repeats and none is stored as a reference.
    cases.push_back({"distinctNames", GameData()});
    for (size_t i = 0; i < cases.back().data.levels.size(); ++i)
        cases.back().data.levels[i]->levelName = "Scene" + std::to_string(i);
    std::vector<fs::path> files;
    for (const SaveCase& saveCase : cases) {
        files.push_back(folder / (saveCase.name + ".sav"));
        WriteBytes(files.back(), Written(saveCase.data));
    }
    std::string error;
    // One call reads the whole batch. The results are matched to the cases by index, so files must
    // keep the order of cases, and the error is checked before anything is indexed.
    std::vector<nlohmann::json> read = SavePeer::Read(files, error);
    ASSERT_EQ(error, "");
    for (size_t i = 0; i < cases.size(); ++i) ExpectSameJson(read[i], cases[i].data.ToJson(), cases[i].name);
    fs::remove_all(folder);
}

TEST_F(SavePeerTest, WeReadBinaryFormatterFilesAsTheSameValues) {
    for (const SaveCase& saveCase : SaveCases()) {
        NrbfReader::Result read = NrbfReader::Read(ReadBytes(SavePeer::FileOf(saveCase.name)));
        ASSERT_TRUE(read.data) << saveCase.name << ": " << read.error;
        EXPECT_TRUE(read.data->SameValues(saveCase.data))
            << saveCase.name << ":\n" << read.data->ToJson().dump() << "\nexpected\n" << saveCase.data.ToJson().dump();
    }
}

TEST_F(SavePeerTest, OurFilesEqualBinaryFormattersByteForByte) {
    for (const SaveCase& saveCase : SaveCases()) {
        if (!saveCase.sameBytes) continue;
        std::string theirs = ReadBytes(SavePeer::FileOf(saveCase.name));
        std::string ours = Written(saveCase.data);
        // With both ends given, mismatch stops at the end of the shorter file, so both iterators
        // must be at their ends. If ours were the first 100 bytes of a 120-byte file, only a would
        // be, and the message would say byte 100.
        auto [a, b] = std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end());
        EXPECT_TRUE(a == ours.end() && b == theirs.end())
            << saveCase.name << ": the files differ from byte " << (a - ours.begin()) << " (ours " << ours.size()
            << " bytes, theirs " << theirs.size() << ")";
    }
}

// Equal names are one string object: written once, referenced by the levels that repeat it.
TEST_F(SavePeerTest, TheDefaultFileHoldsEachSceneNameOnce) {
    std::string bytes = ReadBytes(SavePeer::FileOf("defaults"));
    auto count = [&](std::string_view text) {
        int found = 0;
        for (size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) ++found;
        return found;
    };
    EXPECT_EQ(count("House01Scene"), 1);
    // The explicit length keeps the three zero bytes; built from the literal alone, the string
    // would end after two bytes.
    EXPECT_EQ(count(std::string("\x09\x0c\x00\x00\x00", 5)), 2);
    EXPECT_EQ(bytes, Written(GameData()));
}

}  // namespace
}  // namespace hb::test
