/*
 * Holds one volume per group, looked up by group index, and leaves the actual transition to the
 * mixer.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerReader.h"

namespace hb {

AudioMixerSnapshot::AudioMixerSnapshot(std::string snapshotName, AudioMixer& mixer, std::vector<float> groupVolumes)
    : name_(std::move(snapshotName)), mixer_(mixer), volumes_(std::move(groupVolumes)) {}

// Only the index selects the value, so the group must belong to this snapshot's mixer; at() throws
// for an index beyond the stored volumes.
float AudioMixerSnapshot::VolumeOf(const AudioMixerGroup& group) const { return volumes_.at(group.index()); }

// Can be const because it changes the mixer's state and leaves the snapshot as it was.
void AudioMixerSnapshot::TransitionTo(float seconds) const { mixer_.TransitionTo(*this, seconds); }

void Codec<std::shared_ptr<AudioMixerSnapshot>>::Read(const Json& value, std::shared_ptr<AudioMixerSnapshot>& out,
                                                      ReadContext& context) {
    out = value.is_null() ? nullptr
                          : AudioMixerReader::ReadPart<AudioMixerSnapshot>(value, context, "snapshot",
                                                                           &AudioMixer::FindSnapshot);
}

// Writes the "file#name" form that AudioMixerReader::ReadMixerOfPart splits again; null is written
// as JSON null, which Read accepts.
Json Codec<std::shared_ptr<AudioMixerSnapshot>>::Write(const std::shared_ptr<AudioMixerSnapshot>& value) {
    if (!value) return nullptr;
    return value->audioMixer().assetPath + "#" + value->name();
}

}  // namespace hb
