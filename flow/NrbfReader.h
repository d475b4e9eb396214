#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace hb {

struct GameData;

// Reads a save file: one MS-NRBF stream whose root is a GameData. Object ids are resolved by
// value wherever they lie (any numbering, any order of definition, nulls single or in runs, any
// library name), so files of other writers of the same classes load.
//
// The format can describe any object graph by type name, which makes it a known attack vector,
// so this reader is strict. It creates only the four kinds of object that a GameData holds and
// accepts only their records: the header, libraries, class records with exactly the members and
// types below, single-dimensional LevelData arrays, strings, references and nulls, the message
// end. Everything else is rejected with what was wrong and the byte offset where it was found:
// unknown or out-of-place records and classes, wrong member names or types, lengths past the end
// of the file or above small limits, string lengths longer than 5 bytes, invalid UTF-8,
// references to objects that are not there or of the wrong kind, ids defined twice, a missing
// message end, bytes after it, Boolean bytes other than 0 and 1. Nesting is bounded by the
// classes themselves: a GameData holds vectors inline and the array by reference, a level holds
// a string, and a record of any other kind where one of these belongs is rejected.
//
//   GameData                      lastArcadePosition, startArcadePosition: GameData+SerializableVector3
//                                 levels: LevelData[]; gameInit, sound: Boolean
//   GameData+SerializableVector3  x, y, z: Single (only inline, never null)
//   LevelData                     levelName: String; unlocked, cleared: Boolean
//
// Legal nulls are kept: a null level stays a null entry. A null levels array reads as an empty
// table and a null name as an empty name, since the game has no other form for them.
class NrbfReader {
public:
    struct Result {
        std::shared_ptr<GameData> data;  // null on failure
        std::string error;               // "at byte N: what was wrong"
        size_t offset = 0;               // N
    };

    static constexpr size_t kMaxFileBytes = 1 << 20;

    static Result Read(std::string_view bytes);
};

}  // namespace hb
