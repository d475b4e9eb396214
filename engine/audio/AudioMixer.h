#pragma once

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/data/Asset.h"
#include "engine/data/Described.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hb {

enum class AudioMixerUpdateMode { Normal, UnscaledTime };
}  // namespace hb
HB_ENUM_NAMES(hb::AudioMixerUpdateMode, "Normal", "UnscaledTime");

namespace hb {

// A mixer asset (a JSON file of type "AudioMixer"): a tree of groups, exposed parameters that
// name group volumes, and snapshots of those volumes.
//
//   {"type": "AudioMixer", "updateMode": "Normal",
//    "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent": "Master"}],
//    "exposedParameters": {"musicVol": "Music", "sfxVol": "SFX"},
//    "snapshots": [{"name": "Gameplay", "volumes": {"Music": -6}}, {"name": "Menu", "volumes": {"SFX": -20}}]}
//
// The first group is the root and every other names a parent listed before it. A snapshot
// gives each group a volume in decibels (0 where it names none); the mixer starts at the first
// snapshot.
//
// Like a mixer on a desk, the asset holds the live state, shared by everything that uses it:
// - TransitionTo moves every group volume in a straight line (in decibels) from where it is now
//   to the snapshot's value over the given seconds; a new transition starts from wherever the
//   last one had got to. "Normal" mixers count scaled game time (slow motion slows a fade,
//   time scale 0 holds it); "UnscaledTime" mixers count real time.
// - SetFloat pins an exposed parameter to a value: snapshots no longer move it until ClearFloat.
// - Volumes are clamped to -80..+20 dB, and -80 dB is silence.
class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
    HB_TYPE(AudioMixer, void)

public:
    static constexpr float kMinVolume = -80.0f;
    static constexpr float kMaxVolume = 20.0f;

    struct GroupLayout {
        std::string name;
        std::string parent;  // empty for the root
    };
    struct SnapshotLayout {
        std::string name;
        std::map<std::string, float> volumes;
    };

    // The layout must be sound (AudioMixerReader checks files): unique names, parents listed first.
    AudioMixer(AudioMixerUpdateMode mode, const std::vector<GroupLayout>& groups,
               const std::map<std::string, std::string>& exposedParameters, const std::vector<SnapshotLayout>& snapshots);

    AudioMixerUpdateMode updateMode() const { return updateMode_; }
    // The mixer's clock, scaled or unscaled by its update mode.
    double Now() const;

    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name);
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& name);
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }
    const std::vector<std::unique_ptr<AudioMixerSnapshot>>& snapshots() const { return snapshots_; }
    const std::map<std::string, size_t>& exposedParameters() const { return exposed_; }

    // By exposed parameter name, in decibels. False (with an error line for Set and Clear)
    // when the mixer exposes no such parameter.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;
    bool ClearFloat(const std::string& name);

    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);

    static float DecibelsToGain(float decibels);

private:
    AudioMixerGroup* ExposedGroup(const std::string& name, const char* operation) const;

    AudioMixerUpdateMode updateMode_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    std::map<std::string, size_t> exposed_;
};

}  // namespace hb
