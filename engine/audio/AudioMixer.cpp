/*
 * Keeps a tree of volume groups and the snapshots they move between. The constructor builds the
 * groups first, because exposed parameters and snapshots look them up by name. A transition
 * records its start, target and timing in each group, and the volume at a given moment is worked
 * out from these. Values set by name are stored apart from the snapshot volumes until ClearFloat
 * removes them.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/time/Runtime.h"

#include <algorithm>
#include <cmath>

namespace hb {

HB_REGISTER(AudioMixer);

AudioMixer::AudioMixer(AudioMixerUpdateMode mode, const std::vector<GroupLayout>& groups,
                       const std::map<std::string, std::string>& exposedParameters,
                       const std::vector<SnapshotLayout>& snapshots)
    : updateMode_(mode) {
    std::map<std::string, AudioMixerGroup*> byName;
    for (const GroupLayout& layout : groups) {
        // A parent must be listed before its children, as `at` throws for a name not yet added.
        AudioMixerGroup* parent = layout.parent.empty() ? nullptr : byName.at(layout.parent);
        groups_.push_back(std::make_unique<AudioMixerGroup>(layout.name, *this, parent, groups_.size()));
        byName[layout.name] = groups_.back().get();
    }
    for (const auto& [parameter, group] : exposedParameters) exposed_[parameter] = byName.at(group)->index();
    for (const SnapshotLayout& layout : snapshots) {
        // A group that the snapshot does not mention gets 0 dB.
        std::vector<float> volumes(groups_.size(), 0.0f);
        for (const auto& [group, volume] : layout.volumes)
            volumes[byName.at(group)->index()] = std::clamp(volume, kMinVolume, kMaxVolume);
        snapshots_.push_back(std::make_unique<AudioMixerSnapshot>(layout.name, *this, std::move(volumes)));
    }
    // The first snapshot is the starting state; equal ends mean there is nothing to fade.
    if (!snapshots_.empty())
        for (auto& group : groups_) group->from_ = group->to_ = snapshots_.front()->VolumeOf(*group);
}

double AudioMixer::Now() const {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return 0.0;
    return updateMode_ == AudioMixerUpdateMode::UnscaledTime ? runtime->clock().unscaledTime : runtime->clock().time;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) {
    // The returned pointer shares ownership of the mixer itself, so holding a group keeps the
    // whole mixer alive. The mixer must already be owned by a shared_ptr.
    for (auto& group : groups_)
        if (group->name() == name) return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group.get());
    return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) {
    for (auto& snapshot : snapshots_)
        if (snapshot->name() == name) return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), snapshot.get());
    return nullptr;
}

// A null `operation` makes a failed lookup silent, as GetFloat wants.
AudioMixerGroup* AudioMixer::ExposedGroup(const std::string& name, const char* operation) const {
    auto found = exposed_.find(name);
    if (found != exposed_.end()) return groups_[found->second].get();
    if (operation) Log::Error("Audio mixer \"{}\": {} of unknown exposed parameter \"{}\"", assetPath, operation, name);
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    AudioMixerGroup* group = ExposedGroup(name, "SetFloat");
    if (!group) return false;
    // NaN and both infinities become the minimum; clamp alone would let NaN through.
    group->setValue_ = std::isfinite(value) ? std::clamp(value, kMinVolume, kMaxVolume) : kMinVolume;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    AudioMixerGroup* group = ExposedGroup(name, nullptr);
    if (!group) return false;
    value = group->volume();
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    AudioMixerGroup* group = ExposedGroup(name, "ClearFloat");
    if (!group) return false;
    group->setValue_.reset();
    return true;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    double now = Now();
    for (auto& group : groups_) {
        // Read before the fields below are overwritten, so a transition begun during another
        // continues from the volume reached so far.
        group->from_ = group->SnapshotVolumeAt(now);
        group->to_ = snapshot.VolumeOf(*group);
        group->transitionStart_ = now;
        group->transitionSeconds_ = std::max(seconds, 0.0f);
    }
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The minimum means true silence and not just a very small gain. Above it, -20 dB gives 0.1
    // and 0 dB gives 1.
    if (decibels <= kMinVolume) return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaxVolume) / 20.0f);
}

}  // namespace hb
