/*
 * Keeps time for voices by arithmetic alone: Start files a clip's length under a fresh id, Advance
 * ages the voices, and the queries compare age with length.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace hb {

AudioBackend::VoiceId NullAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip,
                                              const VoiceSettings& settings) {
    VoiceId voice = next_++;
    voices_[voice] = {clip->length(), settings.loop, 0.0f};
    return voice;
}

void NullAudioBackend::Update(VoiceId voice, const VoiceSettings& settings) {
    if (auto found = voices_.find(voice); found != voices_.end()) found->second.loop = settings.loop;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto found = voices_.find(voice);
    return found != voices_.end() && (found->second.loop || found->second.elapsed < found->second.length);
}

float NullAudioBackend::PlaybackSeconds(VoiceId voice) const {
    auto found = voices_.find(voice);
    if (found == voices_.end() || found->second.length <= 0.0f) return 0.0f;
    const Voice& playing = found->second;
    // For a 2 s clip after 5 s, a looping voice reads 1 s and a one-shot stays at 2 s.
    return playing.loop ? std::fmod(playing.elapsed, playing.length) : std::min(playing.elapsed, playing.length);
}

void NullAudioBackend::Advance(float unscaledSeconds) {
    // Finished voices age too; an entry leaves the map only through Stop.
    for (auto& [id, voice] : voices_) voice.elapsed += unscaledSeconds;
}

}  // namespace hb
