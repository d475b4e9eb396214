/*
 * Turns a GameData into a byte string by appending records from front to back, never going back to
 * patch an earlier one. Write checks the limits first, so a refused record yields no bytes, and
 * then hands a local buffer to a writer that fills it. Drawing ids and emitting bytes are
 * interleaved, and each new id depends on how many were drawn before it, so moving a call can
 * change the numbers in the output. The level array comes before the levels it refers to; the
 * queue it fills carries them and their ids to the later step.
 */
#include "flow/NrbfWriter.h"

#include "engine/core/BitCast.h"
#include "flow/GameData.h"

#include <fmt/format.h>


namespace hb {

using namespace nrbf;

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Copies the valid run, puts one replacement in place of the byte that ended it and starts again
// after that byte. For the bytes 61 FF 62 it copies "a", adds U+FFFD, drops two bytes and copies
// "b".
std::string WithValidUtf8(std::string_view text) {
    std::string valid;
    while (!text.empty()) {
        size_t length = ValidUtf8Length(text);
        valid.append(text.substr(0, length));
        // Leaving here keeps text that is valid to its end from gaining a replacement, and keeps
        // remove_prefix below from being asked for more bytes than are left.
        if (length == text.size()) break;
        valid.append(kReplacementCharacter);
        text.remove_prefix(length + 1);
    }
    return valid;
}

std::optional<std::string> LimitError(const GameData& data) {
    if (data.levels.size() > static_cast<size_t>(kMaxLevels))
        return fmt::format("the level table has {} entries; at most {} can be saved", data.levels.size(), kMaxLevels);
    for (size_t i = 0; i < data.levels.size(); ++i)
        if (data.levels[i] && data.levels[i]->levelName.size() > static_cast<size_t>(kMaxStringBytes))
            return fmt::format("level {}: the name has {} bytes; at most {} can be saved", i,
                               data.levels[i]->levelName.size(), kMaxStringBytes);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> NrbfWriter::Write(const GameData& data, std::string& error) {
    if (std::optional<std::string> limit = LimitError(data)) {
        error = std::move(*limit);
        return std::nullopt;
    }
    std::string out;
    out.reserve(640);
    NrbfWriter writer(out);
    writer.WriteStream(data);
    return out;
}

void NrbfWriter::WriteStream(const GameData& data) {
    Record(RecordType::SerializedStreamHeader);
    Int32(kRootId);
    Int32(kHeaderId);
    Int32(1);
    Int32(0);

    // The fixed part draws the same ids each time: 1 for the root, 2 for the library, 3 and 4
    // (negated) for the vectors and 5 for the array, so the first level gets 6.
    int32_t rootId = IdOf(static_cast<const void*>(&data)).value;
    libraryId_ = DrawId();
    Record(RecordType::BinaryLibrary);
    Int32(libraryId_);
    String(kLibraryName);

    ClassWithMembersAndTypes(rootId, kGameDataShape);
    WriteVectors(data);
    int32_t arrayId = IdOf(static_cast<const void*>(&data.levels)).value;
    MemberReference(arrayId);
    Bool(data.gameInit);
    Bool(data.sound);

    LevelQueue queue;
    WriteLevelArray(arrayId, data, queue);
    // Zero stands for "no level written yet", which no real id can be mistaken for, as the counter
    // starts at 1.
    int32_t levelMetadataId = 0;
    for (const auto& [level, id] : queue) WriteLevel(*level, id, levelMetadataId);
    Record(RecordType::MessageEnd);
}

void NrbfWriter::WriteVectors(const GameData& data) {
    int32_t firstId = -DrawId();
    ClassWithMembersAndTypes(firstId, kVectorShape);
    for (float value : {data.lastArcadePosition.x, data.lastArcadePosition.y, data.lastArcadePosition.z}) Single(value);
    ClassWithId(-DrawId(), firstId);
    for (float value : {data.startArcadePosition.x, data.startArcadePosition.y, data.startArcadePosition.z})
        Single(value);
}

void NrbfWriter::WriteLevelArray(int32_t arrayId, const GameData& data, LevelQueue& queue) {
    Record(RecordType::BinaryArray);
    Int32(arrayId);
    Byte(static_cast<uint8_t>(BinaryArrayType::Single));
    Int32(1);
    Int32(static_cast<int32_t>(data.levels.size()));
    Byte(static_cast<uint8_t>(BinaryType::Class));
    String(kLevelDataClass);
    Int32(libraryId_);
    // Nulls are only counted here and written before the next reference or after the loop: null,
    // null, A, null gives one record for two nulls, a reference to A and a single null.
    int32_t nullRun = 0;
    for (const std::shared_ptr<LevelData>& level : data.levels) {
        if (!level) {
            ++nullRun;
            continue;
        }
        Nulls(nullRun);
        nullRun = 0;
        Id id = IdOf(static_cast<const void*>(level.get()));
        MemberReference(id.value);
        // A level that occurs twice in the table is queued once; its later entries are references
        // only.
        if (id.isNew) queue.emplace_back(level.get(), id.value);
    }
    Nulls(nullRun);
}

void NrbfWriter::WriteLevel(const LevelData& level, int32_t id, int32_t& metadataId) {
    if (metadataId == 0) {
        metadataId = id;
        ClassWithMembersAndTypes(id, kLevelDataShape);
    } else {
        ClassWithId(id, metadataId);
    }
    // The key is a view into the level's own name and stays in stringIds_, so the GameData must
    // outlive the writer and not change during the writing.
    Id name = IdOf(std::string_view(level.levelName));
    if (name.isNew) {
        Record(RecordType::BinaryObjectString);
        Int32(name.value);
        String(level.levelName);
    } else {
        MemberReference(name.value);
    }
    Bool(level.unlocked);
    Bool(level.cleared);
}

NrbfWriter::Id NrbfWriter::IdOf(const ObjectKey& key) {
    if (key == previous_) return {previousId_, false};
    // Drawn before the lookup, so a known key wastes a value. With 8 next, the names A, B, A, C
    // get 8, 9, 8 and 11; A, A, B get 8, 8 and 9, since the repeat returns above.
    int32_t drawn = DrawId();
    auto remember = [&](auto& ids, const auto& name) {
        auto [it, inserted] = ids.try_emplace(name, drawn);
        return Id{it->second, inserted};
    };
    Id id = std::holds_alternative<const void*>(key) ? remember(objectIds_, std::get<const void*>(key))
                                                      : remember(stringIds_, std::get<std::string_view>(key));
    previous_ = key;
    previousId_ = id.value;
    return id;
}

void NrbfWriter::Int32(int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    // Low byte first, whatever the machine's own order: 640 goes out as 80 02 00 00.
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(bits >> shift));
}

void NrbfWriter::Single(float value) { Int32(BitCast<int32_t>(value)); }

void NrbfWriter::String(std::string_view text) {
    std::string repaired;
    // Repair comes before the length is taken, because the prefix must count the bytes really
    // written and a replacement is longer than the byte it stands for.
    if (ValidUtf8Length(text) != text.size()) {
        repaired = WithValidUtf8(text);
        text = repaired;
    }
    auto length = static_cast<uint32_t>(text.size());
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 gives AC 02.
    // The test at the end lets an empty string still write its single 0.
    do {
        uint8_t low = length & 0x7Fu;
        length >>= 7;
        Byte(length ? (low | 0x80u) : low);
    } while (length);
    out_.append(text);
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t id, const ClassShape& shape) {
    Record(RecordType::ClassWithMembersAndTypes);
    Int32(id);
    String(shape.name);
    Int32(static_cast<int32_t>(shape.members.size()));
    // The format wants all names, then all type bytes, then the extra type details, hence three
    // passes over the same members in the same order.
    for (const MemberShape& member : shape.members) String(member.name);
    for (const MemberShape& member : shape.members) Byte(static_cast<uint8_t>(member.type));
    for (const MemberShape& member : shape.members) {
        if (member.type == BinaryType::Primitive) {
            Byte(static_cast<uint8_t>(member.primitive));
        } else if (member.type == BinaryType::Class) {
            String(member.className);
            Int32(libraryId_);
        }
    }
    Int32(libraryId_);
}

void NrbfWriter::ClassWithId(int32_t id, int32_t metadataId) {
    Record(RecordType::ClassWithId);
    Int32(id);
    Int32(metadataId);
}

void NrbfWriter::MemberReference(int32_t id) {
    Record(RecordType::MemberReference);
    Int32(id);
}

// Zero writes nothing, so callers need not test for it. A count up to 255 fits the one-byte
// record; 256 and more take the four-byte one.
void NrbfWriter::Nulls(int32_t count) {
    if (count == 1) {
        Record(RecordType::ObjectNull);
    } else if (count >= 2 && count < 256) {
        Record(RecordType::ObjectNullMultiple256);
        Byte(static_cast<uint8_t>(count));
    } else if (count >= 256) {
        Record(RecordType::ObjectNullMultiple);
        Int32(count);
    }
}

}  // namespace hb
