#pragma once

#include "engine/data/Codec.h"

#include <memory>
#include <string>
#include <vector>

namespace hb {

class AudioMixer;
class AudioMixerGroup;

// A stored set of group volumes of one mixer, which the mixer can move to over time.
class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(std::string snapshotName, AudioMixer& mixer, std::vector<float> groupVolumes);

    const std::string& name() const { return name_; }
    AudioMixer& audioMixer() const { return mixer_; }
    // The volume in decibels this snapshot gives the group.
    float VolumeOf(const AudioMixerGroup& group) const;

    // Moves the mixer to this snapshot over `seconds` (see AudioMixer::TransitionTo).
    void TransitionTo(float seconds) const;

private:
    std::string name_;
    AudioMixer& mixer_;
    std::vector<float> volumes_;  // by group index
};

// A snapshot field of a component: "audio/GameMixer.json#Gameplay". The field keeps the mixer alive.
template <>
struct Codec<std::shared_ptr<AudioMixerSnapshot>> {
    static void Read(const Json& value, std::shared_ptr<AudioMixerSnapshot>& out, ReadContext& context);
    static Json Write(const std::shared_ptr<AudioMixerSnapshot>& value);
    static void Copy(const std::shared_ptr<AudioMixerSnapshot>& source,
                     std::shared_ptr<AudioMixerSnapshot>& destination, CopyContext&) {
        destination = source;
    }
};

}  // namespace hb
