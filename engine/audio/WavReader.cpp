/*
 * Walks the chunks of a WAVE file held in memory and turns its sample data into 16-bit integers.
 * Decode checks the file header, then steps from chunk to chunk: ReadFormat fills a Format from
 * "fmt ", and DecodeSamples uses it to convert "data" through SampleAt. So "fmt " has to come
 * first, and the first "data" chunk ends the walk, whatever follows it. Each failure message names
 * a byte position in the whole file, which is why the helpers take their chunk's offset along with
 * its bytes.
 */
#include "engine/audio/WavReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hb {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;
constexpr size_t kChunkHeader = 8;

// Puts the value together lowest byte first, so the result depends neither on the machine's byte
// order nor on alignment. The step through unsigned char keeps bytes of 0x80 and up from
// sign-extending. Callers check the bounds.
uint32_t ReadU32(std::string_view bytes, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

uint16_t ReadU16(std::string_view bytes, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at + i])); };
    return static_cast<uint16_t>(byte(0) | byte(1) << 8);
}

// Expects a tag and bit depth that ReadFormat has accepted: the default case treats any other
// depth as 24-bit.
int16_t SampleAt(std::string_view data, size_t at, uint16_t tag, int bits) {
    if (tag == kFloat) {
        uint32_t raw = ReadU32(data, at);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        // NaN would pass through clamp and has no integer value, so it becomes silence, as
        // infinities do. Of the rest, 0.5 scales to 16383.5 and rounds to 16384, while -1.0 gives
        // -32767.
        if (!std::isfinite(value)) value = 0.0f;
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    switch (bits) {
        // 8-bit samples are unsigned around 128: 128 becomes 0, 0 becomes -32768 and 255 becomes
        // 32512.
        case 8: return static_cast<int16_t>((static_cast<int>(static_cast<unsigned char>(data[at])) - 128) * 256);
        case 16: return static_cast<int16_t>(ReadU16(data, at));
        default: return static_cast<int16_t>(ReadU16(data, at + 1));  // 24-bit: keep the top two bytes
    }
}

}  // namespace

std::optional<WavReader::Sound> WavReader::Decode(std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "byte 0: not a RIFF WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    size_t offset = 12;
    // Fewer than eight bytes cannot hold a chunk header and end the walk. The test also copes with
    // a pad byte that puts offset one past the end.
    while (offset + kChunkHeader <= bytes.size()) {
        std::string_view id = bytes.substr(offset, 4);
        size_t size = ReadU32(bytes, offset + 4);
        size_t body = offset + kChunkHeader;
        // body is at most bytes.size() here, so the subtraction cannot wrap; body + size could,
        // where size_t has 32 bits.
        if (size > bytes.size() - body) {
            error = fmt::format("byte {}: chunk \"{}\" of {} bytes runs past the end of the file ({} bytes)", offset,
                                id, size, bytes.size());
            return std::nullopt;
        }
        std::string_view chunk = bytes.substr(body, size);
        if (id == "fmt ") {
            format.emplace();
            if (!ReadFormat(chunk, body, *format, error)) return std::nullopt;
        } else if (id == "data") {
            if (!format) {
                error = fmt::format("byte {}: \"data\" chunk before any \"fmt \" chunk", offset);
                return std::nullopt;
            }
            Sound sound;
            if (!DecodeSamples(chunk, body, *format, sound, error)) return std::nullopt;
            return sound;
        }
        offset = body + size + (size & 1);  // chunks are padded to an even length
    }
    error = fmt::format("byte {}: no \"{}\" chunk", bytes.size(), format ? "data" : "fmt ");
    return std::nullopt;
}

bool WavReader::ReadFormat(std::string_view chunk, size_t offset, Format& format, std::string& error) {
    if (chunk.size() < 16) {
        error = fmt::format("byte {}: \"fmt \" chunk is {} bytes, expected at least 16", offset, chunk.size());
        return false;
    }
    format.tag = ReadU16(chunk, 0);
    format.channels = ReadU16(chunk, 2);
    format.frequency = static_cast<int>(ReadU32(chunk, 4));
    format.bitsPerSample = ReadU16(chunk, 14);
    // The extensible form keeps the real tag in the first two bytes of its sub-format, at 24. A
    // chunk too short for that keeps 0xFFFE and is refused below.
    if (format.tag == kExtensible && chunk.size() >= 26) format.tag = ReadU16(chunk, 24);

    bool supported = (format.tag == kPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                             format.bitsPerSample == 24)) ||
                     (format.tag == kFloat && format.bitsPerSample == 32);
    if (!supported) {
        error = fmt::format("byte {}: unsupported sample format (format tag {}, {} bits); expected PCM of 8, 16 or "
                            "24 bits or 32-bit float",
                            offset, format.tag, format.bitsPerSample);
        return false;
    }
    if (format.channels != 1 && format.channels != 2) {
        error = fmt::format("byte {}: {} channels; expected 1 or 2", offset + 2, format.channels);
        return false;
    }
    // Rates of 2^31 and up turn negative in the cast to int, so the lower bound catches them.
    if (format.frequency <= 0 || format.frequency > 192000) {
        error = fmt::format("byte {}: sample rate {} is out of range", offset + 4, format.frequency);
        return false;
    }
    return true;
}

bool WavReader::DecodeSamples(std::string_view data, size_t offset, const Format& format, Sound& sound,
                              std::string& error) {
    size_t bytesPerSample = static_cast<size_t>(format.bitsPerSample / 8);
    size_t frameBytes = bytesPerSample * static_cast<size_t>(format.channels);
    // A 16-bit stereo frame takes 4 bytes: 6 bytes of data are refused, 8 give four samples.
    // frameBytes is never 0, because ReadFormat lets through only 8 bits or more and one or two
    // channels.
    if (data.empty() || data.size() % frameBytes != 0) {
        error = fmt::format("byte {}: \"data\" chunk of {} bytes is not a whole, non-zero number of {}-byte frames",
                            offset, data.size(), frameBytes);
        return false;
    }
    sound.channels = format.channels;
    sound.frequency = format.frequency;
    sound.samples.resize(data.size() / bytesPerSample);
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = SampleAt(data, i * bytesPerSample, format.tag, format.bitsPerSample);
    return true;
}

}  // namespace hb
