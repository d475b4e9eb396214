#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// Decodes the bytes of a RIFF WAVE file into 16-bit samples. Chunks other than "fmt " and
// "data" are skipped; PCM of 8, 16 or 24 bits and 32-bit float are read, in one or two channels.
class WavReader {
public:
    struct Sound {
        std::vector<int16_t> samples;  // interleaved
        int channels = 1;
        int frequency = 0;
    };

    // Null with `error` set to "byte N: what went wrong" when the bytes do not fit.
    static std::optional<Sound> Decode(std::string_view bytes, std::string& error);

private:
    struct Format {
        uint16_t tag = 0;
        int channels = 0;
        int frequency = 0;
        int bitsPerSample = 0;
    };

    static bool ReadFormat(std::string_view chunk, size_t offset, Format& format, std::string& error);
    static bool DecodeSamples(std::string_view data, size_t offset, const Format& format, Sound& sound,
                              std::string& error);
};

}  // namespace hb
