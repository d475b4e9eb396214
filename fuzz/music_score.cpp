// The music score reader on arbitrary text. Beyond not crashing or stalling: a rejected score is
// named with a JSON pointer into its file; an accepted one is a mono clip of the loop's length,
// no longer than a score may last, whose synthesised samples fill exactly that length.
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicScore.h"
#include "engine/audio/SynthSound.h"
#include "engine/data/DataError.h"
#include "engine/data/ReadContext.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return 0;
    hb::ReadContext context("fuzz.json", nullptr);
    try {
        std::shared_ptr<hb::AudioClip> clip = hb::MusicScore::Read(document, context);
        if (!clip || clip->channels() != 1 || clip->frequency() != hb::SynthSound::kRate ||
            clip->length() > hb::MusicScore::kMaxLoopSeconds + 0.001f || clip->samples().size() != clip->frames())
            __builtin_trap();
    } catch (const hb::DataError& error) {
        if (std::string(error.what()).rfind("fuzz.json: /", 0) != 0) __builtin_trap();
    }
    return 0;
}
