/*
 * Holds a clip's 16-bit samples, given at construction or made on first use, and connects clips to
 * the asset database and to JSON. The ".wav" loader, registered during static initialisation,
 * decodes files through LoadWav. In JSON a clip is a file name or null: reading loads it through
 * the context's assets, and writing gives back its asset path.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavReader.h"
#include "engine/data/TypeBuilder.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

namespace hb {

HB_REGISTER(AudioClip);

namespace {
[[maybe_unused]] const bool wavLoaderRegistered = [] {
    AssetDatabase::RegisterFileLoader(".wav", [](const std::filesystem::path& file, std::string& error) {
        return std::static_pointer_cast<Asset>(AudioClip::LoadWav(file, error));
    });
    return true;
}();
}  // namespace

// The frame count is taken from the member, as the parameter has been moved from, so samples_ must
// be declared before frames_. With 2 channels, 88200 samples make 44100 frames; channels must not
// be 0.
AudioClip::AudioClip(std::string clipName, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(clipName)),
      samples_(std::move(samples)),
      frames_(samples_.size() / static_cast<size_t>(channels)),
      channels_(channels),
      frequency_(frequency) {}

// The frame count is passed in, so it is known before any samples are made.
AudioClip::AudioClip(std::string clipName, size_t frames, int channels, int frequency, MakeSamples make)
    : name_(std::move(clipName)), make_(std::move(make)), frames_(frames), channels_(channels), frequency_(frequency) {}

const std::vector<int16_t>& AudioClip::samples() const {
    // Threads that ask at the same time wait for one of them to make the samples. If make_ throws,
    // the flag stays unset and the next call tries again.
    std::call_once(made_, [this] {
        if (!make_) return;
        samples_ = make_();
        // Frees whatever the callback captured.
        make_ = nullptr;
    });
    return samples_;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> bytes = Files::ReadAll(file, error);
    if (!bytes) return nullptr;
    std::string problem;
    std::optional<WavReader::Sound> sound = WavReader::Decode(*bytes, problem);
    if (!sound) {
        error = fmt::format("{}: {}", file.string(), problem);
        return nullptr;
    }
    return std::make_shared<AudioClip>(file.stem().string(), std::move(sound->samples), sound->channels,
                                       sound->frequency);
}

void Codec<std::shared_ptr<AudioClip>>::Read(const Json& value, std::shared_ptr<AudioClip>& out, ReadContext& context) {
    // Drops the old clip first, so that null in the data clears the reference.
    out.reset();
    if (value.is_null()) return;
    if (!value.is_string()) codec_detail::Expected(context, "an audio clip file name or null", value);
    if (!context.Assets()) context.Fail("assets cannot be referred to here");
    std::string name = value.get<std::string>();
    std::string error;
    out = context.Assets()->Load<AudioClip>(name, error);
    // A wrong JSON type fails the read, but a clip that cannot be loaded is only logged and leaves
    // the reference null.
    if (!out)
        Log::Error("{}: {}: cannot load audio clip \"{}\" ({}); going on without it", context.File(), context.Pointer(),
                   name, error);
}

Json Codec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& value) {
    if (!value) return nullptr;
    return value->assetPath;
}

}  // namespace hb
