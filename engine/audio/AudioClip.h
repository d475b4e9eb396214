#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Codec.h"
#include "engine/data/Described.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hb {

// A sound loaded whole into memory: 16-bit samples, one or two channels interleaved. WAV files
// under assets/ load as clips by file name ("audio/Shot.wav"). Only mono clips can be placed
// in space; a stereo clip always plays as it was recorded.
class AudioClip : public Asset {
    HB_TYPE(AudioClip, void)

public:
    using MakeSamples = std::function<std::vector<int16_t>()>;

    AudioClip(std::string clipName, std::vector<int16_t> samples, int channels, int frequency);
    // A clip whose samples `make` gives, `frames` of them, the first time they are asked for: a
    // synthesised score costs nothing until something plays it, and a headless run never does.
    AudioClip(std::string clipName, size_t frames, int channels, int frequency, MakeSamples make);

    // Reads a RIFF WAVE file (PCM 8, 16 or 24 bit, or 32-bit float; mono or stereo). Null,
    // with an error naming the file and the byte where it went wrong, when it does not fit.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string& error);

    // The file's stem ("Shot"), or the name it was made with.
    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const;
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    size_t frames() const { return frames_; }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }

private:
    std::string name_;
    mutable std::once_flag made_;
    mutable MakeSamples make_;
    mutable std::vector<int16_t> samples_;
    size_t frames_;
    int channels_;
    int frequency_;
};

// A clip field of a component. A clip that cannot be loaded (missing or malformed file) is
// logged with the file and the place that named it, and the field stays empty: the scene loads
// and plays on without that sound.
template <>
struct Codec<std::shared_ptr<AudioClip>> {
    static void Read(const Json& value, std::shared_ptr<AudioClip>& out, ReadContext& context);
    static Json Write(const std::shared_ptr<AudioClip>& value);
    static void Copy(const std::shared_ptr<AudioClip>& source, std::shared_ptr<AudioClip>& destination, CopyContext&) {
        destination = source;
    }
};

}  // namespace hb
