#pragma once

#include "flow/NrbfRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace hb {

struct GameData;
struct LevelData;

// Writes a GameData as one MS-NRBF stream, record for record as .NET's BinaryFormatter writes
// the same classes, so that the two give identical bytes:
//  - header (root 1, header -1, version 1.0), the library, the GameData with member types,
//    the two vectors inline (the second refers to the first one's metadata), a reference to the
//    levels array, the two flags;
//  - the array, one reference per level, runs of two or more nulls as one record;
//  - the levels in array order (the first with member types, the rest referring to it), each
//    name as a string record the first time its text occurs and as a reference afterwards;
//  - the message end.
// Ids come from one counter from 1, drawn by every object, library and inline struct (structs
// take theirs negated). Asking for the id of an object already met draws a value too, except
// when it is the same object as the one asked for just before: that is how the reference writer
// numbers, and why names that repeat out of order leave gaps.
//
// Names that are not valid UTF-8 are written with U+FFFD in place of each bad byte, as .NET's
// encoder does.
class NrbfWriter {
public:
    // The stream's bytes; none, with `error` set, when the record exceeds the reader's limits.
    static std::optional<std::string> Write(const GameData& data, std::string& error);

private:
    using ObjectKey = std::variant<std::monostate, const void*, std::string_view>;
    using LevelQueue = std::vector<std::pair<const LevelData*, int32_t>>;
    struct Id {
        int32_t value;
        bool isNew;
    };

    explicit NrbfWriter(std::string& out) : out_(out) {}

    void WriteStream(const GameData& data);
    void WriteVectors(const GameData& data);
    void WriteLevelArray(int32_t arrayId, const GameData& data, LevelQueue& queue);
    void WriteLevel(const LevelData& level, int32_t id, int32_t& metadataId);

    int32_t DrawId() { return nextId_++; }
    Id IdOf(const ObjectKey& key);

    void Byte(uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void Record(nrbf::RecordType type) { Byte(static_cast<uint8_t>(type)); }
    void Int32(int32_t value);
    void Single(float value);
    void Bool(bool value) { Byte(value ? 1 : 0); }
    void String(std::string_view text);
    void ClassWithMembersAndTypes(int32_t id, const nrbf::ClassShape& shape);
    void ClassWithId(int32_t id, int32_t metadataId);
    void MemberReference(int32_t id);
    void Nulls(int32_t count);

    std::string& out_;
    int32_t nextId_ = 1;
    int32_t libraryId_ = 0;
    ObjectKey previous_;
    int32_t previousId_ = 0;
    std::unordered_map<const void*, int32_t> objectIds_;
    std::unordered_map<std::string_view, int32_t> stringIds_;
};

}  // namespace hb
