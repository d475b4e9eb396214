#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The parts of the .NET Remoting Binary Format (MS-NRBF) that the save file uses, shared by
// NrbfWriter and NrbfReader. Integers are little-endian; strings are UTF-8 with a 7-bit varint
// length prefix.
namespace hb::nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

enum class BinaryType : uint8_t { Primitive = 0, String = 1, Class = 4 };
enum class PrimitiveType : uint8_t { Boolean = 1, Single = 11 };
enum class BinaryArrayType : uint8_t { Single = 0 };

// The library that holds the game's classes in the files we write. Any name is accepted when
// reading. It is the full name of an assembly "Housebreak" of version 1.0.0.0, so that .NET's
// BinaryFormatter reads our files with classes of that assembly and writes the same bytes.
inline constexpr std::string_view kLibraryName = "Housebreak, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

inline constexpr std::string_view kGameDataClass = "GameData";
inline constexpr std::string_view kVectorClass = "GameData+SerializableVector3";
inline constexpr std::string_view kLevelDataClass = "LevelData";
inline constexpr std::string_view kLevelArrayClass = "LevelData[]";

// A member of a class record: its name and type; `primitive` for primitive members, `className`
// for class members (the class lies in the game's library).
struct MemberShape {
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::Boolean;
    std::string_view className = {};
};

// What the classes look like in the file, members in file order.
struct ClassShape {
    std::string_view name;
    std::span<const MemberShape> members;
};

inline constexpr std::array kGameDataMembers{
    MemberShape{"lastArcadePosition", BinaryType::Class, PrimitiveType::Boolean, kVectorClass},
    MemberShape{"startArcadePosition", BinaryType::Class, PrimitiveType::Boolean, kVectorClass},
    MemberShape{"levels", BinaryType::Class, PrimitiveType::Boolean, kLevelArrayClass},
    MemberShape{"gameInit", BinaryType::Primitive, PrimitiveType::Boolean},
    MemberShape{"sound", BinaryType::Primitive, PrimitiveType::Boolean},
};
inline constexpr std::array kVectorMembers{
    MemberShape{"x", BinaryType::Primitive, PrimitiveType::Single},
    MemberShape{"y", BinaryType::Primitive, PrimitiveType::Single},
    MemberShape{"z", BinaryType::Primitive, PrimitiveType::Single},
};
inline constexpr std::array kLevelDataMembers{
    MemberShape{"levelName", BinaryType::String},
    MemberShape{"unlocked", BinaryType::Primitive, PrimitiveType::Boolean},
    MemberShape{"cleared", BinaryType::Primitive, PrimitiveType::Boolean},
};

inline constexpr ClassShape kGameDataShape{kGameDataClass, kGameDataMembers};
inline constexpr ClassShape kVectorShape{kVectorClass, kVectorMembers};
inline constexpr ClassShape kLevelDataShape{kLevelDataClass, kLevelDataMembers};

inline constexpr int32_t kRootId = 1;
inline constexpr int32_t kHeaderId = -1;

// Limits of what we write and read: far above any real save, small enough that a hostile file
// cannot make the reader allocate much.
inline constexpr int32_t kMaxStringBytes = 4096;
inline constexpr int32_t kMaxLevels = 1024;

// The length of the longest valid UTF-8 prefix of `text` (its whole size when it is all valid):
// no overlong forms, no surrogates, nothing above U+10FFFF.
inline size_t ValidUtf8Length(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        uint32_t codePoint;
        uint32_t smallest;
        if ((lead & 0xE0) == 0xC0) length = 2, codePoint = lead & 0x1Fu, smallest = 0x80;
        else if ((lead & 0xF0) == 0xE0) length = 3, codePoint = lead & 0x0Fu, smallest = 0x800;
        else if ((lead & 0xF8) == 0xF0) length = 4, codePoint = lead & 0x07u, smallest = 0x10000;
        else return i;
        if (text.size() - i < length) return i;
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return i;
        i += length;
    }
    return i;
}

}  // namespace hb::nrbf
