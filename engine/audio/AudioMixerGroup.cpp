/*
 * Works out a group's volume from the mixer's clock each time it is asked, so no per-frame step is
 * needed here, and multiplies gains up the tree.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerReader.h"

namespace hb {

AudioMixerGroup::AudioMixerGroup(std::string groupName, AudioMixer& mixer, AudioMixerGroup* parent, size_t index)
    : name_(std::move(groupName)), mixer_(mixer), parent_(parent), index_(index) {}

float AudioMixerGroup::SnapshotVolumeAt(double now) const {
    // A transition of zero seconds ends here too, so the division below never has a zero divisor.
    if (transitionSeconds_ <= 0.0f || now >= transitionStart_ + transitionSeconds_) return to_;
    float progress = static_cast<float>((now - transitionStart_) / transitionSeconds_);
    // From 0 to -20 dB over 2 s begun at 10, a clock of 10.5 gives progress 0.25 and so -5 dB. A
    // clock before the start holds from_.
    return from_ + (to_ - from_) * std::max(progress, 0.0f);
}

float AudioMixerGroup::volume() const { return setValue_ ? *setValue_ : SnapshotVolumeAt(mixer_.Now()); }

// Recurses to the root: an own gain of 0.5 under a parent at 0.5 gives 0.25.
float AudioMixerGroup::gain() const {
    float own = AudioMixer::DecibelsToGain(volume());
    return parent_ ? own * parent_->gain() : own;
}

void Codec<std::shared_ptr<AudioMixerGroup>>::Read(const Json& value, std::shared_ptr<AudioMixerGroup>& out,
                                                   ReadContext& context) {
    out = value.is_null() ? nullptr
                          : AudioMixerReader::ReadPart<AudioMixerGroup>(value, context, "group", &AudioMixer::FindGroup);
}

Json Codec<std::shared_ptr<AudioMixerGroup>>::Write(const std::shared_ptr<AudioMixerGroup>& value) {
    if (!value) return nullptr;
    return value->audioMixer().assetPath + "#" + value->name();
}

}  // namespace hb
