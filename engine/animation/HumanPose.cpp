/*
 * Blends clip samples into one pose and looks up entries of a finished pose. Each AddClip adds
 * weighted samples to running sums, Resolve turns the sums into means without changing them, and
 * Clear starts the next mix. The weights need not add up to 1. Paths are kept as pointers into the
 * clips, so the clips must outlive the mixer's entries and the resolved pose.
 */
#include "engine/animation/HumanPose.h"

namespace hb {

HumanPose::ObjectRotation* HumanPose::FindObject(int pathHash) {
    for (ObjectRotation& object : objects)
        if (object.pathHash == pathHash) return &object;
    return nullptr;
}

HumanPose::ObjectProperty* HumanPose::FindProperty(int pathHash, AnimationClip::Property property) {
    for (ObjectProperty& entry : properties)
        if (entry.pathHash == pathHash && entry.property == property) return &entry;
    return nullptr;
}

void PoseMixer::Clear() {
    sums_.fill(Vec4(0.0f));
    objects_.clear();
    properties_.clear();
    totalWeight_ = 0.0f;
}

void PoseMixer::Add(Vec4& sum, const Quat& rotation, float weight) {
    Vec4 value(rotation.x, rotation.y, rotation.z, rotation.w);
    // q and -q are the same rotation: keep every sample on the side of what is summed so far.
    if (glm::dot(sum, value) < 0.0f) value = -value;
    // Without the flip, equal weights of (0, 0, 0, 1) and (0, 0, 0, -1) would cancel to zero
    // instead of adding up.
    sum += value * weight;
}

Quat PoseMixer::Normalised(const Vec4& sum) {
    float length = glm::length(sum);
    // Dividing by the length also removes the total weight. A sum near zero has no direction, so
    // it gives the identity.
    return length > 1e-8f ? Quat(sum.w / length, sum.x / length, sum.y / length, sum.z / length) : kIdentity;
}

void PoseMixer::AddClip(const AnimationClip& clip, float time, float weight) {
    // Resolve divides by each property's weight, which this keeps above zero.
    if (weight <= 0.0f) return;
    totalWeight_ += weight;
    for (int bone = 0; bone < kHumanBoneCount; ++bone) {
        auto which = static_cast<HumanBodyBones>(bone);
        // A clip that does not animate the bone still adds the identity, pulling the bone towards
        // rest by its weight.
        Add(sums_[static_cast<size_t>(bone)], clip.Animates(which) ? clip.SampleBone(which, time) : kIdentity, weight);
    }
    for (const AnimationClip::TransformCurve& curve : clip.transforms) {
        ObjectSum* target = nullptr;
        for (ObjectSum& object : objects_)
            if (object.pathHash == curve.pathHash) target = &object;
        // The pointer is good only until the next emplace_back, which may move the entries.
        if (!target) target = &objects_.emplace_back(ObjectSum{curve.pathHash, &curve.path, Vec4(0.0f)});
        Add(target->sum, AnimationClip::SampleRotation(curve.rotation, time), weight);
    }
    for (const AnimationClip::PropertyCurve& curve : clip.properties) {
        PropertySum* target = nullptr;
        for (PropertySum& entry : properties_)
            if (entry.pathHash == curve.pathHash && entry.property == curve.property) target = &entry;
        if (!target)
            target = &properties_.emplace_back(PropertySum{curve.pathHash, &curve.path, curve.property, Vec3(0.0f), 0.0f});
        target->sum += AnimationClip::SampleVector(curve.keys, time) * weight;
        // Counted per property, so clips without it do not dilute it: a value of 2 at weight 0.25
        // sums to 0.5 and resolves to 2.
        target->weight += weight;
    }
}

void PoseMixer::Resolve(HumanPose& out) const {
    for (size_t bone = 0; bone < sums_.size(); ++bone) out.bones[bone] = Normalised(sums_[bone]);
    out.objects.clear();
    for (const ObjectSum& object : objects_) out.objects.push_back({object.pathHash, object.path, Normalised(object.sum)});
    out.properties.clear();
    for (const PropertySum& entry : properties_)
        out.properties.push_back({entry.pathHash, entry.path, entry.property, entry.sum / entry.weight});
}

}  // namespace hb
