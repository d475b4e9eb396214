// The WAV reader on arbitrary bytes. Beyond not crashing: a rejected file names a byte inside
// it; an accepted one holds whole frames at a sample rate in range, and written back as 16-bit
// PCM it decodes to the same samples.
#include "engine/audio/WavReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

std::string AsPcm16(const hb::WavReader::Sound& sound) {
    uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    uint32_t frameBytes = static_cast<uint32_t>(2 * sound.channels);
    std::string out = "RIFF";
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, static_cast<uint32_t>(sound.channels), 2);
    Put(out, static_cast<uint32_t>(sound.frequency), 4);
    Put(out, static_cast<uint32_t>(sound.frequency) * frameBytes, 4);
    Put(out, frameBytes, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (int16_t sample : sound.samples) Put(out, static_cast<uint16_t>(sample), 2);
    return out;
}

// "byte N: ..." with N no further than the end of the input.
bool NamesAByteWithin(const std::string& error, size_t size) {
    if (error.rfind("byte ", 0) != 0) return false;
    char* end = nullptr;
    unsigned long long at = std::strtoull(error.c_str() + 5, &end, 10);
    return end != error.c_str() + 5 && *end == ':' && at <= size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<hb::WavReader::Sound> sound =
        hb::WavReader::Decode(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!sound) {
        if (!NamesAByteWithin(error, size)) __builtin_trap();
        return 0;
    }
    if ((sound->channels != 1 && sound->channels != 2) || sound->frequency <= 0 || sound->samples.empty() ||
        sound->samples.size() % static_cast<size_t>(sound->channels) != 0)
        __builtin_trap();
    std::optional<hb::WavReader::Sound> again = hb::WavReader::Decode(AsPcm16(*sound), error);
    if (!again || again->samples != sound->samples || again->channels != sound->channels ||
        again->frequency != sound->frequency)
        __builtin_trap();
    return 0;
}
