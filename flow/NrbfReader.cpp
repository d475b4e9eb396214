/*
 * Turns the bytes of a save into a GameData in two phases. The first walks the records from front
 * to back, checks them against the expected class shapes and files the objects by id, while places
 * that hold a level, a name or the level array are noted as fixups. The second fills those places
 * once all ids are known. One parser object carries the position, the id tables and the first
 * error through both phases, and its reading methods return false to unwind straight to Run. The
 * caller gets data only when both phases succeed.
 */
#include "flow/NrbfReader.h"

#include "engine/core/BitCast.h"
#include "flow/GameData.h"
#include "flow/NrbfRecords.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace hb {

using namespace nrbf;

namespace {

// The kinds of object that own an id in the stream; a null, a reference or a library record has no
// kind.
enum class Kind { GameData, Vector, LevelArray, LevelData, String };

std::string_view KindName(Kind kind) {
    switch (kind) {
        case Kind::GameData: return kGameDataClass;
        case Kind::Vector: return kVectorClass;
        case Kind::LevelArray: return kLevelArrayClass;
        case Kind::LevelData: return kLevelDataClass;
        case Kind::String: return "String";
    }
    return "?";
}

// Where a value goes. The kind of value a place takes follows from the place.
using Slot = std::variant<SerializableVector3*, GameData*, std::shared_ptr<LevelData>*, LevelData*>;

// The table follows the order of Slot's alternatives, so the two must change together. A GameData*
// takes the level array and a LevelData* takes its name, hence index 1 gives LevelArray and index
// 3 gives String.
Kind KindOf(const Slot& slot) {
    constexpr Kind kinds[] = {Kind::Vector, Kind::LevelArray, Kind::LevelData, Kind::String};
    return kinds[slot.index()];
}

// Compares addresses, not names, so it must be given one of the shared shape constants, as
// ShapeNamed returns them; a copy of one would be taken for LevelData.
Kind KindOf(const ClassShape& shape) {
    if (&shape == &kGameDataShape) return Kind::GameData;
    return &shape == &kVectorShape ? Kind::Vector : Kind::LevelData;
}

const ClassShape* ShapeNamed(std::string_view name) {
    for (const ClassShape* shape : {&kGameDataShape, &kVectorShape, &kLevelDataShape})
        if (shape->name == name) return shape;
    return nullptr;
}

// A place that waits for the object `id`. `offset` is where the record that named the object
// began, for the error message. `slot` points into an object that must neither move nor be freed
// before Resolve has run.
struct Fixup {
    int32_t id;
    size_t offset;
    Slot slot;
};

// One pass over the stream. Every Read* returns false once the first error is recorded.
class StreamParser {
public:
    explicit StreamParser(std::string_view bytes) : bytes_(bytes) {}

    // The steps are chained with &&, so the first failure skips the rest. `root_` may already be
    // set when a later record fails, which is why it is handed out only after Resolve succeeds. On
    // success the error is empty and the offset 0.
    NrbfReader::Result Run() {
        NrbfReader::Result result;
        if (bytes_.size() > NrbfReader::kMaxFileBytes) {
            Fail(0, fmt::format("the file has {} bytes; a save file has at most {}", bytes_.size(),
                                NrbfReader::kMaxFileBytes));
        } else if (ReadHeader() && ReadTopLevel() && Resolve()) {
            result.data = root_;
        }
        result.error = error_;
        result.offset = errorOffset_;
        return result;
    }

private:
    // Keeps only the first error, since later ones would merely follow from it. It returns false
    // so that a caller can report and leave in one statement.
    bool Fail(size_t offset, std::string message) {
        if (error_.empty()) {
            errorOffset_ = offset;
            error_ = fmt::format("at byte {}: {}", offset, message);
        }
        return false;
    }

    // Call this before any advance of `pos_`. That keeps `pos_` at or below the size, so the
    // subtraction cannot wrap, and comparing with what is left avoids an overflow that `pos_ +
    // count` could have.
    bool Need(size_t count, std::string_view what) {
        if (bytes_.size() - pos_ >= count) return true;
        return Fail(pos_, fmt::format("the file ends inside {}", what));
    }

    bool ReadByte(uint8_t& value, std::string_view what) {
        if (!Need(1, what)) return false;
        value = static_cast<uint8_t>(bytes_[pos_++]);
        return true;
    }

    bool ReadInt32(int32_t& value, std::string_view what) {
        if (!Need(4, what)) return false;
        uint32_t bits = 0;
        // Lowest byte first: 01 01 00 00 gives 1 + 256 = 257, and FF FF FF FF becomes -1. The
        // inner cast to uint8_t is needed because a plain char may be signed, and a byte from 0x80
        // up would then spread ones into the higher bits.
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_++])) << (8 * i);
        value = static_cast<int32_t>(bits);
        return true;
    }

    bool ReadSingle(float& value, std::string_view what) {
        int32_t bits;
        if (!ReadInt32(bits, what)) return false;
        // Reuses the bit pattern rather than converting the number: the bytes 00 00 80 3F are the
        // integer 0x3F800000 and come out as 1.0.
        value = BitCast<float>(bits);
        return true;
    }

    bool ReadBool(bool& value, std::string_view member) {
        size_t start = pos_;
        uint8_t byte;
        if (!ReadByte(byte, member)) return false;
        if (byte > 1) return Fail(start, fmt::format("{} is a Boolean byte of {}, not 0 or 1", member, byte));
        value = byte == 1;
        return true;
    }

    // A 7-bit varint length of at most 5 bytes, then that many bytes of UTF-8.
    bool ReadString(std::string& text, std::string_view what) {
        size_t start = pos_;
        uint64_t length = 0;
        // Each byte gives seven bits, lowest group first, and its top bit says that another
        // follows. C8 01 gives 0x48 + (1 << 7) = 72 + 128 = 200. The five permitted bytes use
        // shifts 0 to 28, so a shift of 35 means a sixth byte, and the 64-bit sum cannot overflow
        // before that.
        for (int shift = 0;; shift += 7) {
            if (shift == 35) return Fail(start, fmt::format("the length of {} takes more than 5 bytes", what));
            uint8_t byte;
            if (!ReadByte(byte, what)) return false;
            length |= static_cast<uint64_t>(byte & 0x7Fu) << shift;
            if (!(byte & 0x80u)) break;
        }
        // The limit is checked on the 64-bit value, before the casts to size_t below and before
        // any text is copied.
        if (length > static_cast<uint64_t>(kMaxStringBytes))
            return Fail(start, fmt::format("{} has {} bytes; the limit is {}", what, length, kMaxStringBytes));
        if (!Need(static_cast<size_t>(length), what)) return false;
        std::string_view raw = bytes_.substr(pos_, static_cast<size_t>(length));
        // `pos_` still stands at the first byte of the text here, so adding the valid prefix gives
        // the offset of the first bad byte.
        if (size_t valid = ValidUtf8Length(raw); valid != raw.size())
            return Fail(pos_ + valid, fmt::format("{} is not valid UTF-8", what));
        text.assign(raw);
        pos_ += raw.size();
        return true;
    }

    bool ReadHeader() {
        uint8_t type;
        if (!ReadByte(type, "the serialization header")) return false;
        if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            return Fail(0, "not a save file: it does not begin with a serialization header");
        int32_t headerId, major, minor;
        // The fields follow the type byte in fixed places: root id at byte 1, header id at 5,
        // major version at 9 and minor at 13. The offsets 1 and 9 in the errors below rely on
        // this. The header id is read only to get past it.
        if (!ReadInt32(rootId_, "the serialization header") || !ReadInt32(headerId, "the serialization header") ||
            !ReadInt32(major, "the serialization header") || !ReadInt32(minor, "the serialization header"))
            return false;
        if (rootId_ <= 0) return Fail(1, fmt::format("the root id {} is not a positive id", rootId_));
        if (major != 1 || minor != 0) return Fail(9, fmt::format("format version {}.{} is not 1.0", major, minor));
        return true;
    }

    // The next record's type, after any library records (which may stand before any record).
    bool NextRecord(uint8_t& type, size_t& start) {
        // On success `start` is the offset of the returned record, not of a library record before
        // it. Library ids have their own table, so a library and an object may both use the number
        // 2.
        for (;;) {
            start = pos_;
            if (!ReadByte(type, "a record (the message end is missing)")) return false;
            if (type != static_cast<uint8_t>(RecordType::BinaryLibrary)) return true;
            int32_t id;
            std::string name;
            if (!ReadInt32(id, "a library record") || !ReadString(name, "the library name")) return false;
            if (!libraries_.emplace(id, std::move(name)).second)
                return Fail(start, fmt::format("library id {} is defined twice", id));
        }
    }

    bool ReadTopLevel() {
        for (;;) {
            uint8_t type;
            size_t start;
            if (!NextRecord(type, start)) return false;
            if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
            std::optional<Kind> kind;
            int32_t id = 0;
            // The kind and id are not needed here, because ReadObject has already filed the object
            // under its id for Resolve. An object that nothing refers to is still checked in full.
            if (!ReadObject(type, start, std::nullopt, kind, id, nullptr)) return false;
        }
        if (pos_ != bytes_.size())
            return Fail(pos_, fmt::format("{} more bytes after the message end", bytes_.size() - pos_));
        return true;
    }

    // Reads the object record of `type` at `start`. With `expected`, an object of another kind
    // is rejected as soon as its kind is known. Vectors are read into `vector`.
    bool ReadObject(uint8_t type, size_t start, std::optional<Kind> expected, std::optional<Kind>& kind, int32_t& id,
                    SerializableVector3* vector) {
        switch (static_cast<RecordType>(type)) {
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::ClassWithId: {
                const ClassShape* shape = nullptr;
                if (!ReadClassHeader(static_cast<RecordType>(type), start, id, shape)) return false;
                kind = KindOf(*shape);
                // Both checks come before the body is read. CheckKind stops a misplaced object
                // before it can nest further, and registering the id first means that an object
                // inside this one cannot claim the same id.
                if (!CheckKind(*kind, id, expected, start) || !Register(id, *kind, start)) return false;
                if (*kind == Kind::Vector) return ReadVector(vector);
                if (*kind == Kind::GameData) return ReadGameData();
                return ReadLevel(id);
            }
            case RecordType::BinaryArray:
                kind = Kind::LevelArray;
                return ReadArray(start, expected, id);
            case RecordType::BinaryObjectString: {
                kind = Kind::String;
                std::string text;
                if (!ReadInt32(id, "a string record") || !CheckKind(*kind, id, expected, start) ||
                    !Register(id, *kind, start) || !ReadString(text, "a string"))
                    return false;
                strings_.emplace(id, std::move(text));
                return true;
            }
            default:
                if (expected)
                    return Fail(start, fmt::format("record type {} stands where a {} belongs", type, KindName(*expected)));
                return Fail(start, fmt::format("record type {} is not expected here", type));
        }
    }

    // In a member or element (`expected` given) only its kind fits. Outside (at the top level)
    // anything but a vector fits, and a GameData only as the root.
    bool CheckKind(Kind kind, int32_t id, std::optional<Kind> expected, size_t start) {
        // The id matters only at the top level; in a member or element the root test is not
        // reached, since a GameData fits no slot there.
        if (expected) {
            if (kind == *expected) return true;
            return Fail(start, fmt::format("a {} stands where a {} belongs", KindName(kind), KindName(*expected)));
        }
        if (kind == Kind::Vector) return Fail(start, fmt::format("a {} stands outside a GameData", kVectorClass));
        if (kind == Kind::GameData && id != rootId_)
            return Fail(start, fmt::format("GameData object {} is not the root object {}", id, rootId_));
        return true;
    }

    bool Register(int32_t id, Kind kind, size_t start) {
        // Only vectors may have negative ids, because they are written inline and a reference to
        // one is rejected anyway. Zero is refused for all kinds.
        if (id == 0 || (id < 0 && kind != Kind::Vector))
            return Fail(start, fmt::format("object id {} is not a valid id for a {}", id, KindName(kind)));
        if (!kinds_.emplace(id, kind).second) return Fail(start, fmt::format("object id {} is defined twice", id));
        return true;
    }

    bool ReadLibraryId(std::string_view what) {
        size_t start = pos_;
        int32_t library;
        if (!ReadInt32(library, what)) return false;
        // The library record must come earlier in the stream, unlike an object, which may be
        // referenced before it is defined.
        if (!libraries_.count(library))
            return Fail(start, fmt::format("{} names library {}, which is not defined before it", what, library));
        return true;
    }

    bool ReadClassHeader(RecordType type, size_t start, int32_t& id, const ClassShape*& shape) {
        if (type == RecordType::ClassWithId) {
            int32_t metadataId;
            if (!ReadInt32(id, "a class record") || !ReadInt32(metadataId, "a class record")) return false;
            // This short form names an earlier object whose class it repeats, so no member list
            // follows. The shape is filed under the new id too: if level 5 spells out the class
            // and level 6 points to 5, level 7 may point to 6.
            auto found = shapes_.find(metadataId);
            if (found == shapes_.end())
                return Fail(start, fmt::format("object {} takes the class of object {}, which is not defined before it",
                                               id, metadataId));
            shape = found->second;
            shapes_[id] = shape;
            return true;
        }
        if (!ReadInt32(id, "a class record")) return false;
        size_t nameStart = pos_;
        std::string name;
        if (!ReadString(name, "a class name")) return false;
        shape = ShapeNamed(name);
        if (!shape) return Fail(nameStart, fmt::format("unknown class '{}'", name));
        if (!ReadMemberTypes(*shape) || !ReadLibraryId(fmt::format("class {}", shape->name))) return false;
        shapes_[id] = shape;
        return true;
    }

    // The stream stores the description in columns: all names, then all type bytes, then the extra
    // type data. For LevelData that is three names, the types 1, 0, 0, and then 1, 1 for the two
    // Booleans, as a string has no extra data. Merging the loops would read the wrong bytes.
    bool ReadMemberTypes(const ClassShape& shape) {
        size_t countStart = pos_;
        int32_t count;
        if (!ReadInt32(count, "a member count")) return false;
        if (count != static_cast<int32_t>(shape.members.size()))
            return Fail(countStart,
                        fmt::format("class {} has {} members here, not {}", shape.name, count, shape.members.size()));
        for (const MemberShape& member : shape.members) {
            size_t nameStart = pos_;
            std::string name;
            if (!ReadString(name, "a member name")) return false;
            if (name != member.name)
                return Fail(nameStart, fmt::format("class {}: member '{}' stands where '{}' belongs", shape.name, name,
                                                   member.name));
        }
        for (const MemberShape& member : shape.members) {
            size_t typeStart = pos_;
            uint8_t type;
            if (!ReadByte(type, "member types")) return false;
            if (type != static_cast<uint8_t>(member.type))
                return Fail(typeStart, fmt::format("{}.{} has binary type {}, not {}", shape.name, member.name, type,
                                                   static_cast<int>(member.type)));
        }
        for (const MemberShape& member : shape.members)
            if (!ReadAdditionalType(shape, member)) return false;
        return true;
    }

    bool ReadAdditionalType(const ClassShape& shape, const MemberShape& member) {
        size_t start = pos_;
        if (member.type == BinaryType::Primitive) {
            uint8_t primitive;
            if (!ReadByte(primitive, "member types")) return false;
            if (primitive != static_cast<uint8_t>(member.primitive))
                return Fail(start, fmt::format("{}.{} has primitive type {}, not {}", shape.name, member.name, primitive,
                                               static_cast<int>(member.primitive)));
            return true;
        }
        // A string member has nothing further in the stream, so reading here would eat into the
        // next member's data.
        if (member.type != BinaryType::Class) return true;
        return ReadClassTypeInfo(member.className, fmt::format("{}.{}", shape.name, member.name));
    }

    bool ReadClassTypeInfo(std::string_view expected, const std::string& what) {
        size_t start = pos_;
        std::string name;
        if (!ReadString(name, "a type name")) return false;
        if (name != expected) return Fail(start, fmt::format("{} has type '{}', not '{}'", what, name, expected));
        return ReadLibraryId(what);
    }

    bool ReadVector(SerializableVector3* vector) {
        // Filled as a local first, so the target stays untouched when the file ends in the middle
        // of a vector.
        SerializableVector3 value;
        if (!ReadSingle(value.x, "a vector") || !ReadSingle(value.y, "a vector") || !ReadSingle(value.z, "a vector"))
            return false;
        if (vector) *vector = value;
        return true;
    }

    bool ReadGameData() {
        auto data = std::make_shared<GameData>();
        // A null `levels` member leaves its slot alone, so the table must be empty beforehand for
        // null to read as no levels.
        data->levels.clear();
        // The reads follow the member order of kGameDataMembers. The first three values are
        // records of their own, while the Booleans are bare bytes, which is why they do not go
        // through ReadMember.
        if (!ReadMember(&data->lastArcadePosition) || !ReadMember(&data->startArcadePosition) ||
            !ReadMember(data.get()) || !ReadBool(data->gameInit, "GameData.gameInit") ||
            !ReadBool(data->sound, "GameData.sound"))
            return false;
        root_ = std::move(data);
        return true;
    }

    bool ReadLevel(int32_t id) {
        auto level = std::make_shared<LevelData>("", false, false);
        if (!ReadMember(level.get()) || !ReadBool(level->unlocked, "LevelData.unlocked") ||
            !ReadBool(level->cleared, "LevelData.cleared"))
            return false;
        // Moving the shared pointer does not move the level itself, so the fixup for its name,
        // which holds the raw address, stays valid.
        levels_.emplace(id, std::move(level));
        return true;
    }

    bool ReadMember(Slot slot) {
        uint8_t type;
        size_t start;
        return NextRecord(type, start) && ReadValue(type, start, slot);
    }

    // A member or element value: inline object, reference or null.
    bool ReadValue(uint8_t type, size_t start, Slot slot) {
        Kind expected = KindOf(slot);
        switch (static_cast<RecordType>(type)) {
            case RecordType::MemberReference: {
                if (expected == Kind::Vector)
                    return Fail(start, fmt::format("a {} is referenced instead of written inline", kVectorClass));
                int32_t id;
                if (!ReadInt32(id, "a reference")) return false;
                // The id is not looked up yet, because its object may lie further on in the file;
                // Apply checks that it exists and has the right kind.
                fixups_.push_back({id, start, slot});
                return true;
            }
            case RecordType::ObjectNull:
                if (expected == Kind::Vector) return Fail(start, fmt::format("a {} is null", kVectorClass));
                return true;
            default: {
                std::optional<Kind> kind;
                int32_t id = 0;
                auto* vector = std::holds_alternative<SerializableVector3*>(slot) ? std::get<SerializableVector3*>(slot)
                                                                                   : nullptr;
                if (!ReadObject(type, start, expected, kind, id, vector)) return false;
                // An inline object is filed under its id and then linked by a fixup, just like a
                // referenced one, so Apply is the single place that fills these slots. A vector
                // has already been written straight into its target.
                if (expected != Kind::Vector) fixups_.push_back({id, start, slot});
                return true;
            }
        }
    }

    bool ReadArray(size_t start, std::optional<Kind> expected, int32_t& id) {
        uint8_t arrayType, elementType;
        int32_t rank, length;
        if (!ReadInt32(id, "an array record") || !CheckKind(Kind::LevelArray, id, expected, start) ||
            !ReadByte(arrayType, "an array record") || !ReadInt32(rank, "an array record") ||
            !ReadInt32(length, "an array record"))
            return false;
        if (arrayType != static_cast<uint8_t>(BinaryArrayType::Single) || rank != 1)
            return Fail(start, fmt::format("array {} is not single-dimensional (kind {}, rank {})", id, arrayType, rank));
        // The limit covers all arrays together: after one of 1000 elements, 24 are left and a
        // second of 25 is refused. The total never passes kMaxLevels, so the subtraction stays at
        // zero or above, and the check stands before the resize that allocates.
        if (length < 0 || length > kMaxLevels - totalElements_)
            return Fail(start, fmt::format("array {} has {} elements; the file may hold {} in all", id, length,
                                           kMaxLevels));
        totalElements_ += length;
        size_t typeStart = pos_;
        if (!ReadByte(elementType, "an array record")) return false;
        if (elementType != static_cast<uint8_t>(BinaryType::Class))
            return Fail(typeStart, fmt::format("array {} has element type {}, not a class", id, elementType));
        if (!ReadClassTypeInfo(kLevelDataClass, fmt::format("array {}", id)) ||
            !Register(id, Kind::LevelArray, start))
            return false;
        // Register has just accepted the id, so this entry is new. The vector gets its full size
        // at once because fixups keep the addresses of its elements; growing it later could move
        // them. Elements start as null pointers.
        auto& elements = arrays_[id];
        elements.resize(static_cast<size_t>(length));
        return ReadElements(elements);
    }

    bool ReadElements(std::vector<std::shared_ptr<LevelData>>& elements) {
        // The loop header does not advance `i`, because one record may cover several elements.
        for (size_t i = 0; i < elements.size();) {
            uint8_t type;
            size_t start;
            if (!NextRecord(type, start)) return false;
            if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256) ||
                type == static_cast<uint8_t>(RecordType::ObjectNullMultiple)) {
                size_t count;
                if (!ReadNullCount(type, count)) return false;
                // A run must cover at least one element and may not pass the end. With 5 elements,
                // a run of 3 at index 1 moves on to index 4, while the same run at index 3 fails,
                // as only 2 are left.
                if (count == 0 || count > elements.size() - i)
                    return Fail(start, fmt::format("a run of {} nulls at element {} of {}", count, i, elements.size()));
                i += count;
                continue;
            }
            if (!ReadValue(type, start, &elements[i])) return false;
            ++i;
        }
        return true;
    }

    bool ReadNullCount(uint8_t type, size_t& count) {
        if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
            uint8_t small;
            if (!ReadByte(small, "a null run")) return false;
            count = small;
            return true;
        }
        int32_t large;
        if (!ReadInt32(large, "a null run")) return false;
        // A negative count becomes 0, which ReadElements rejects; cast directly, it would turn
        // into a huge size_t.
        count = large < 0 ? 0 : static_cast<size_t>(large);
        return true;
    }

    // References point anywhere in the file, so they are filled in at the end: names into
    // levels, then levels into arrays, then arrays into the GameData.
    bool Resolve() {
        // Each pass handles the slots that take one kind. The array must come last because Apply
        // copies the whole vector into the GameData, so a level put into an element afterwards
        // would be missing from the copy.
        for (Kind kind : {Kind::String, Kind::LevelData, Kind::LevelArray})
            for (const Fixup& fixup : fixups_)
                if (KindOf(fixup.slot) == kind && !Apply(fixup)) return false;
        // Every id in `kinds_` belongs to an object that was read to its end by now, so a root of
        // kind GameData means that `root_` is set.
        auto root = kinds_.find(rootId_);
        if (root == kinds_.end()) return Fail(1, fmt::format("the root object {} is not in the file", rootId_));
        if (root->second != Kind::GameData)
            return Fail(1, fmt::format("the root object {} is a {}, not a GameData", rootId_, KindName(root->second)));
        return true;
    }

    bool Apply(const Fixup& fixup) {
        Kind expected = KindOf(fixup.slot);
        auto found = kinds_.find(fixup.id);
        if (found == kinds_.end())
            return Fail(fixup.offset, fmt::format("reference to object {}, which is not in the file", fixup.id));
        if (found->second != expected)
            return Fail(fixup.offset, fmt::format("reference to object {}, a {}, where a {} belongs", fixup.id,
                                                  KindName(found->second), KindName(expected)));
        // The kind check above guarantees that the lookups find their entry, as each kind has its
        // own table. Two elements that refer to one id share a single LevelData, while names are
        // copied. No branch for vectors is needed, since ReadValue makes no fixup for them.
        if (auto* level = std::get_if<LevelData*>(&fixup.slot)) (*level)->levelName = strings_.at(fixup.id);
        else if (auto* element = std::get_if<std::shared_ptr<LevelData>*>(&fixup.slot)) **element = levels_.at(fixup.id);
        else if (auto* data = std::get_if<GameData*>(&fixup.slot)) (*data)->levels = arrays_.at(fixup.id);
        return true;
    }

    std::string_view bytes_;
    size_t pos_ = 0;
    int32_t rootId_ = 0;
    std::string error_;
    size_t errorOffset_ = 0;
    // Sum of the lengths of all arrays accepted so far, including ones that nothing refers to.
    int32_t totalElements_ = 0;

    std::unordered_map<int32_t, std::string> libraries_;
    // Holds all object ids, vectors included, which makes it the one place where duplicates are
    // found.
    std::unordered_map<int32_t, Kind> kinds_;
    // The class of each class object by its id, for later records that repeat that class.
    std::unordered_map<int32_t, const ClassShape*> shapes_;
    std::unordered_map<int32_t, std::string> strings_;
    std::unordered_map<int32_t, std::shared_ptr<LevelData>> levels_;
    std::unordered_map<int32_t, std::vector<std::shared_ptr<LevelData>>> arrays_;
    // Raw pointers into `levels_`, `arrays_` and `root_`, used only once the whole stream has
    // parsed.
    std::vector<Fixup> fixups_;
    std::shared_ptr<GameData> root_;
};

}  // namespace

// A new parser for each call, so calls share no state. Text is copied out of `bytes`, which
// therefore need not outlive the call.
NrbfReader::Result NrbfReader::Read(std::string_view bytes) { return StreamParser(bytes).Run(); }

}  // namespace hb
