// The save reader on damaged and foreign files, and the writer's output read back.
#include "flow/GameData.h"
#include "flow/NrbfReader.h"
#include "flow/NrbfWriter.h"
#include "tests/flow/SaveCases.h"
#include "tests/flow/SaveTestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hb::test {
namespace {

using namespace std::string_literals;

// A function instead of a constant: each case gets fresh bytes, so damage done by one can't reach
// the next.
std::string DefaultFile() { return Written(GameData()); }

std::string NullsFile() { return Written(SaveCaseData("nulls")); }

// A missing pattern fails the test at once. Otherwise a change in the writer's layout could turn a
// damage case into an undamaged file without notice.
size_t Find(const std::string& bytes, const std::string& pattern) {
    size_t at = bytes.find(pattern);
    EXPECT_NE(at, std::string::npos) << "pattern not in the file";
    return at;
}

// Replaces the first `pattern` by `replacement` and returns where it was.
size_t Replace(std::string& bytes, const std::string& pattern, const std::string& replacement) {
    size_t at = Find(bytes, pattern);
    if (at != std::string::npos) bytes.replace(at, pattern.size(), replacement);
    return at;
}

// Writes the lowest byte first, as the format does: 2000 is 0x7d0 and becomes d0 07 00 00. The
// cast to unsigned makes the shifts well defined for negative values.
void PutInt32(std::string& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
}

// Records of the default file, found by their bytes.
const std::string kArrayReference = "\x09\x05\x00\x00\x00"s;
// A reference is the type byte 9 and the target's id in four bytes, lowest first: here object 12,
// and object 5 above.
const std::string kNameReference = "\x09\x0c\x00\x00\x00"s;
// Type byte 1 starts an object that reuses a class already described: its own id, -4, is followed
// by -3, the id of the object that carried the description. Three floats, 12 bytes, follow this
// pattern.
const std::string kSecondVector = "\x01\xfc\xff\xff\xff\xfd\xff\xff\xff"s;
// Object 7, which takes its class from object 6, the first level.
const std::string kSecondLevel = "\x01\x07\x00\x00\x00\x06\x00\x00\x00"s;
// Type 7, id 5, kind 0 and rank 1. Counted from the start of the pattern, the rank is at 6, the
// length at 10 and the element type at 14; the cases below use these offsets.
const std::string kArrayHeader = "\x07\x05\x00\x00\x00\x00\x01\x00\x00\x00"s;
// The first byte, 11, is the length of the class name, and the last four are library id 2. The
// primitive types of the two Booleans come next, one byte each, and then the library id of
// GameData itself.
const std::string kLevelsType = "\x0b" "LevelData[]\x02\x00\x00\x00"s;

// The header and library, then only the first level record, with `rootId` in the header.
void KeepOnlyFirstLevel(std::string& bytes, int32_t rootId) {
    // The first level's record is the one that describes the class LevelData, so it can be read
    // without the records cut away around it.
    size_t level = Find(bytes, "\x05\x06\x00\x00\x00\x09LevelData"s);
    // Three parts are joined: all before the GameData record, the first level up to where the
    // second begins, and the message end byte 0x0b.
    bytes = bytes.substr(0, Find(bytes, "\x05\x01"s)) + bytes.substr(level, Find(bytes, kSecondLevel) - level) + "\x0b";
    // The root id follows the type byte at offset 0. Root errors found only after the whole file
    // is read therefore name offset 1.
    PutInt32(bytes, 1, rootId);
}

// One way to spoil a file. The error text stands without its "at byte N: " prefix, which the test
// adds from the offset that the damage returns.
struct BadFile {
    const char* name;
    std::function<std::string()> file;
    std::function<size_t(std::string&)> damage;  // returns the offset the error must name
    const char* error;
};

// Most edits keep the records that follow readable, so that the reader stops at the intended
// fault. The vector replaced by a reference, for example, loses its 12 bytes of floats too. String
// lengths hold seven bits per byte, lowest first, with the top bit set when more follow: 88 27 is
// 8 + 39 * 128 = 5000. For the null run, elements 7 to 299 of the "nulls" case make 293, stored as
// 25 01 00 00; changing this to 00 02 00 00 gives 512, more than the 303 elements left.
const BadFile kBadFiles[] = {
    {"empty file", DefaultFile, [](std::string& b) { b.clear(); return size_t{0}; },
     "the file ends inside the serialization header"},
    {"not a stream", DefaultFile, [](std::string& b) { b[0] = 5; return size_t{0}; },
     "not a save file: it does not begin with a serialization header"},
    {"other version", DefaultFile, [](std::string& b) { b[9] = 2; return size_t{9}; }, "format version 2.0 is not 1.0"},
    {"root is not the GameData", DefaultFile, [](std::string& b) { PutInt32(b, 1, 5); return Find(b, "\x05\x01"s); },
     "GameData object 1 is not the root object 5"},
    {"root is a level", DefaultFile, [](std::string& b) { KeepOnlyFirstLevel(b, 6); return size_t{1}; },
     "the root object 6 is a LevelData, not a GameData"},
    {"root missing", DefaultFile, [](std::string& b) { KeepOnlyFirstLevel(b, 9); return size_t{1}; },
     "the root object 9 is not in the file"},
    {"unknown class", DefaultFile, [](std::string& b) { return Replace(b, "\x08" "GameData"s, "\x08" "GameDatb"s); },
     "unknown class 'GameDatb'"},
    {"member count", DefaultFile, [](std::string& b) { size_t at = Find(b, "\x08" "GameData"s) + 9; b[at] = 6; return at; },
     "class GameData has 6 members here, not 5"},
    {"member name", DefaultFile, [](std::string& b) { return Replace(b, "\x08unlocked"s, "\x08unlockeD"s); },
     "class LevelData: member 'unlockeD' stands where 'unlocked' belongs"},
    {"binary type", DefaultFile, [](std::string& b) { size_t at = Find(b, "\x04\x04\x04\x00\x00"s) + 3; b[at] = 1; return at; },
     "GameData.gameInit has binary type 1, not 0"},
    {"primitive type", DefaultFile,
     [](std::string& b) { size_t at = Find(b, kLevelsType) + kLevelsType.size(); b[at] = 8; return at; },
     "GameData.gameInit has primitive type 8, not 1"},
    {"member class", DefaultFile, [](std::string& b) { return Replace(b, "\x0b" "LevelData[]"s, "\x0b" "LevelData[)"s); },
     "GameData.levels has type 'LevelData[)', not 'LevelData[]'"},
    {"undefined library", DefaultFile,
     [](std::string& b) { size_t at = Find(b, kLevelsType) + kLevelsType.size() + 2; b[at] = 3; return at; },
     "class GameData names library 3, which is not defined before it"},
    {"library defined twice", DefaultFile,
     [](std::string& b) { size_t at = Find(b, "\x05\x01"s); b.insert(at, "\x0c\x02\x00\x00\x00\x01X"s); return at; },
     "library id 2 is defined twice"},
    {"vector referenced", DefaultFile,
     [](std::string& b) { size_t at = Find(b, kSecondVector); b.replace(at, kSecondVector.size() + 12, kArrayReference); return at; },
     "a GameData+SerializableVector3 is referenced instead of written inline"},
    {"vector null", DefaultFile, [](std::string& b) { return Replace(b, kSecondVector, "\x0a"s); },
     "a GameData+SerializableVector3 is null"},
    {"class metadata undefined", DefaultFile,
     [](std::string& b) { return Replace(b, kSecondVector, "\x01\xfc\xff\xff\xff\xf7\xff\xff\xff"s); },
     "object -4 takes the class of object -9, which is not defined before it"},
    {"Boolean byte", DefaultFile, [](std::string& b) { size_t at = Find(b, kArrayReference) + 5; b[at] = 2; return at; },
     "GameData.gameInit is a Boolean byte of 2, not 0 or 1"},
    {"level Boolean byte", DefaultFile, [](std::string& b) { size_t at = Find(b, "Scene\x01"s) + 5; b[at] = 7; return at; },
     "LevelData.unlocked is a Boolean byte of 7, not 0 or 1"},
    {"invalid UTF-8", DefaultFile, [](std::string& b) { return Replace(b, "House01"s, "House\xc3" "1"s) + 5; },
     "a string is not valid UTF-8"},
    {"UTF-8 surrogate", DefaultFile, [](std::string& b) { return Replace(b, "House01Scene"s, "House01Sc\xed\xa0\x80"s) + 9; },
     "a string is not valid UTF-8"},
    {"length over 5 bytes", DefaultFile,
     [](std::string& b) { return Replace(b, "\x0cHouse01"s, "\x8c\x80\x80\x80\x80\x00House01"s); },
     "the length of a string takes more than 5 bytes"},
    {"string past the end", DefaultFile, [](std::string& b) { return Replace(b, "\x0cHouse03"s, "\x7fHouse03"s) + 1; },
     "the file ends inside a string"},
    {"string over the limit", DefaultFile, [](std::string& b) { return Replace(b, "\x0cHouse01"s, "\x88\x27House01"s); },
     "a string has 5000 bytes; the limit is 4096"},
    {"array over the limit", DefaultFile,
     [](std::string& b) { size_t at = Find(b, kArrayHeader); PutInt32(b, at + 10, 2000); return at; },
     "array 5 has 2000 elements; the file may hold 1024 in all"},
    {"array of rank 2", DefaultFile,
     [](std::string& b) { size_t at = Find(b, kArrayHeader); PutInt32(b, at + 6, 2); return at; },
     "array 5 is not single-dimensional (kind 0, rank 2)"},
    {"array of primitives", DefaultFile,
     [](std::string& b) { size_t at = Find(b, kArrayHeader) + 14; b[at] = 0; return at; },
     "array 5 has element type 0, not a class"},
    {"undefined reference", DefaultFile, [](std::string& b) { return Replace(b, kArrayReference, "\x09\x63\x00\x00\x00"s); },
     "reference to object 99, which is not in the file"},
    {"reference of the wrong kind", DefaultFile,
     [](std::string& b) { return Replace(b, kNameReference, "\x09\x06\x00\x00\x00"s); },
     "reference to object 6, a LevelData, where a String belongs"},
    {"record of the wrong kind nested", DefaultFile,
     [](std::string& b) { return Replace(b, kNameReference, "\x01\x63\x00\x00\x00\x06\x00\x00\x00\x0a\x00\x00"s); },
     "a LevelData stands where a String belongs"},
    {"id defined twice", DefaultFile, [](std::string& b) { return Replace(b, kSecondLevel, "\x01\x06\x00\x00\x00\x06\x00\x00\x00"s); },
     "object id 6 is defined twice"},
    {"level with a negative id", DefaultFile,
     [](std::string& b) { return Replace(b, kSecondLevel, "\x01\xf9\xff\xff\xff\x06\x00\x00\x00"s); },
     "object id -7 is not a valid id for a LevelData"},
    {"null run past the array", NullsFile, [](std::string& b) { return Replace(b, "\x0e\x25\x01\x00\x00"s, "\x0e\x00\x02\x00\x00"s); },
     "a run of 512 nulls at element 7 of 310"},
    {"empty null run", NullsFile, [](std::string& b) { return Replace(b, "\x0d\x03"s, "\x0d\x00"s); },
     "a run of 0 nulls at element 3 of 310"},
    {"message end missing", DefaultFile, [](std::string& b) { b.pop_back(); return b.size(); },
     "the file ends inside a record (the message end is missing)"},
    {"bytes after the end", DefaultFile, [](std::string& b) { b += "\x0b\x0b"s; return b.size() - 2; },
     "2 more bytes after the message end"},
    {"unknown record", DefaultFile, [](std::string& b) { b.back() = 0x15; return b.size() - 1; },
     "record type 21 is not expected here"},
    {"reference outside an object", DefaultFile,
     [](std::string& b) { b.insert(b.size() - 1, kArrayReference); return b.size() - 6; },
     "record type 9 is not expected here"},
    {"file over the limit", DefaultFile,
     [](std::string& b) { b.resize(NrbfReader::kMaxFileBytes + 1); return size_t{0}; },
     "the file has 1048577 bytes; a save file has at most 1048576"},
};

// Pins the exact text and offset, so rewording a reader message or moving the place it reports
// means changing the table too.
TEST(NrbfReader, RejectsEachDamageNamingWhatAndWhere) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        std::string bytes = bad.file();
        // Edits the bytes in place, so it must run before Read(). The offset counts in the damaged
        // file: for a string that runs past the end it is one more than the replaced position,
        // because the error names the text after its one-byte length.
        size_t offset = bad.damage(bytes);
        NrbfReader::Result read = NrbfReader::Read(bytes);
        EXPECT_FALSE(read.data) << bad.name;
        EXPECT_EQ(read.error, "at byte " + std::to_string(offset) + ": " + bad.error) << bad.name;
        // The offset is given twice, in the message and as a number, and both must agree.
        EXPECT_EQ(read.offset, offset) << bad.name;
    }
}

// Tries each proper prefix, from no bytes to all but the last. Even the longest is incomplete,
// because the last byte is the message end record.
TEST(NrbfReader, RejectsEveryTruncation) {
    std::string bytes = DefaultFile();
    for (size_t size = 0; size < bytes.size(); ++size) {
        NrbfReader::Result read = NrbfReader::Read(std::string_view(bytes).substr(0, size));
        EXPECT_FALSE(read.data) << size;
        // Only the common part of the message is checked, since the item that is cut short changes
        // with the size.
        EXPECT_NE(read.error.find("the file ends inside"), std::string::npos) << size << ": " << read.error;
        // The offset names where the unfinished item starts, which can lie before the cut but
        // never after it.
        EXPECT_LE(read.offset, size);
    }
}

// Whatever one byte becomes, the reader answers with a record or an error, never more.
TEST(NrbfReader, SurvivesEverySingleByteChange) {
    // The five values aim at edges: 0 and 1 are the valid Booleans, 0x7f is the longest length
    // that fits one byte, 0x80 announces a further length byte, and 0xff makes ids and counts
    // negative or huge. Where the value equals the original byte, the file is unchanged and must
    // read well.
    std::string original = DefaultFile();
    for (size_t at = 0; at < original.size(); ++at)
        for (char value : {'\x00', '\x01', '\x7f', '\x80', '\xff'}) {
            std::string bytes = original;
            bytes[at] = value;
            NrbfReader::Result read = NrbfReader::Read(bytes);
            // Exactly one of the two must be present: a record with an empty error, or no record
            // with a message. Both or neither makes the two sides equal and fails.
            EXPECT_NE(!read.data, read.error.empty()) << at;
            EXPECT_LE(read.offset, bytes.size()) << at;
        }
}

// A change to the encoding that leaves the values alone, in contrast to BadFile. The replaced
// library name has ten letters like the original, so its length byte still fits. The longer length
// uses five bytes, the most allowed, and still means 12. The null changes swap a run of three for
// three single nulls, and a single null for a run of one.
struct ForeignFile {
    const char* name;
    std::function<void(std::string&)> change;
};

// Other writers may name their library, encode lengths and write nulls as they like.
const ForeignFile kForeignFiles[] = {
    {"another library name", [](std::string& b) { Replace(b, "Housebreak"s, "Other-Game"s); }},
    {"a longer length encoding", [](std::string& b) { Replace(b, "\x0cHouse01"s, "\x8c\x80\x80\x80\x00House01"s); }},
    {"nulls one by one", [](std::string& b) { Replace(b, "\x0d\x03"s, "\x0a\x0a\x0a"s); }},
    {"a run of one null", [](std::string& b) { Replace(b, "\x0a\x09\x07"s, "\x0d\x01\x09\x07"s); }},
};

TEST(NrbfReader, ReadsFilesOfOtherWritersAsTheSameValues) {
    // Built directly from the case, not by reading a file, so a reader fault can't hide in both
    // sides of the comparison.
    GameData expected = SaveCaseData("nulls");
    for (const ForeignFile& foreign : kForeignFiles) {
        std::string bytes = NullsFile();
        foreign.change(bytes);
        NrbfReader::Result read = NrbfReader::Read(bytes);
        // Stops here on failure, because the next line dereferences the record.
        ASSERT_TRUE(read.data) << foreign.name << ": " << read.error;
        EXPECT_TRUE(read.data->SameValues(expected)) << foreign.name;
    }
}

// Sends each shared case through the writer and back, including null entries, repeated names and
// an empty table.
TEST(NrbfWriter, WritesEveryCaseSoThatItReadsBackTheSame) {
    for (const SaveCase& saveCase : SaveCases()) {
        NrbfReader::Result read = NrbfReader::Read(Written(saveCase.data));
        ASSERT_TRUE(read.data) << saveCase.name << ": " << read.error;
        EXPECT_TRUE(read.data->SameValues(saveCase.data)) << saveCase.name;
    }
}

TEST(NrbfWriter, ReplacesInvalidUtf8SoThatTheFileStaysReadable) {
    GameData data;
    // 0xff can't occur in UTF-8 at all, and 0xc3 opens a two-byte character that the end of the
    // string cuts off. Each becomes ef bf bd, the replacement character U+FFFD, and the letters
    // around them stay.
    data.levels[0]->levelName = "Bad\xff" "Name\xc3";
    NrbfReader::Result read = NrbfReader::Read(Written(data));
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.data->levels[0]->levelName, "Bad\xef\xbf\xbdName\xef\xbf\xbd");
}

// Without these limits the writer could produce a file that the reader then rejects, and the
// progress in it would be lost at the next start.
TEST(NrbfWriter, RefusesRecordsAboveTheReadersLimits) {
    GameData tooManyLevels;
    // One more than the limit in each record, 1025 entries and 4097 bytes, to test the exact
    // boundary.
    tooManyLevels.levels.assign(1025, nullptr);
    GameData longName;
    longName.levels[2]->levelName.assign(4097, 'x');
    // Pairs hold pointers, so the records are not copied into the list.
    for (auto [data, message] : {std::pair{&tooManyLevels, "the level table has 1025 entries; at most 1024 can be saved"},
                                 std::pair{&longName, "level 2: the name has 4097 bytes; at most 4096 can be saved"}}) {
        std::string error;
        EXPECT_FALSE(NrbfWriter::Write(*data, error));
        EXPECT_EQ(error, message);
    }
}

}  // namespace
}  // namespace hb::test
