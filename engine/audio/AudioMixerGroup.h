#pragma once

#include "engine/data/Codec.h"

#include <memory>
#include <optional>
#include <string>

namespace hb {

class AudioMixer;

// One bus of a mixer ("Master", "Music", "SFX"). Sources that output to it are scaled by its
// volume and by every group above it. Volumes are in decibels, from -80 (silent) to +20.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string groupName, AudioMixer& mixer, AudioMixerGroup* parent, size_t index);

    const std::string& name() const { return name_; }
    AudioMixer& audioMixer() const { return mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    size_t index() const { return index_; }

    // The volume now: a value set through an exposed parameter, else where the snapshot
    // transition has reached.
    float volume() const;
    // Linear gain of this group and those above it.
    float gain() const;

private:
    friend class AudioMixer;

    // Where the snapshots have put the volume at `now`, ignoring any set value.
    float SnapshotVolumeAt(double now) const;

    std::string name_;
    AudioMixer& mixer_;
    AudioMixerGroup* parent_;
    size_t index_;
    float from_ = 0.0f;
    float to_ = 0.0f;
    double transitionStart_ = 0.0;
    float transitionSeconds_ = 0.0f;
    std::optional<float> setValue_;
};

// A group field of a component: "audio/GameMixer.json#SFX" (the mixer's file, then the group).
// The field keeps the mixer alive.
template <>
struct Codec<std::shared_ptr<AudioMixerGroup>> {
    static void Read(const Json& value, std::shared_ptr<AudioMixerGroup>& out, ReadContext& context);
    static Json Write(const std::shared_ptr<AudioMixerGroup>& value);
    static void Copy(const std::shared_ptr<AudioMixerGroup>& source, std::shared_ptr<AudioMixerGroup>& destination,
                     CopyContext&) {
        destination = source;
    }
};

}  // namespace hb
