/*
 * Keeps a local position, rotation and scale per transform and derives world values from them on
 * demand. Setters store local values and mark the transform and its descendants dirty; the next
 * read of a world value rebuilds the cached matrix and rotation, going up through dirty parents
 * first. World-space setters convert through the parent and end in the local ones. SetParent
 * relinks the tree and tells the owner once everything is in place.
 */
#include "engine/scene/Transform.h"

#include "engine/data/TypeBuilder.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace hb {

HB_REGISTER(Transform);

// worldChanges_ rises only when a clean transform turns dirty, so several changes without a read
// in between count as one.
void Transform::MarkWorldDirty() {
    // A transform is clean only while its parent is, so below a dirty one all are dirty already.
    if (worldDirty_) return;
    worldDirty_ = true;
    ++worldChanges_;
    for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::SetLocalPosition(const Vec3& position) {
    localPosition_ = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    // Renormalized so that rounding errors from repeated products do not build up.
    localRotation_ = glm::normalize(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    MarkWorldDirty();
}

Vec3 Transform::localEulerAngles() const { return Rotation::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Rotation::Euler(degrees)); }

const Mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Applied right to left: scale, then rotation, then translation. A local position of x = 1
        // under an unrotated parent at x = 5 with scale 2 ends up at 5 + 2 * 1 = 7.
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        // Asking the parent cleans it first, which keeps the rule MarkWorldDirty depends on: no
        // clean transform below a dirty one.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        // Kept apart from the matrix, whose axes also carry scale.
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        worldDirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
    // Called only to refresh worldRotation_.
    localToWorldMatrix();
    return worldRotation_;
}

// Measures the lengths of the matrix axes, so the result has no sign: a root scaled by -2 reads as
// 2.
Vec3 Transform::lossyScale() const {
    const Mat4& m = localToWorldMatrix();
    return Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
}

// The reverse of the matrix example: world x = 7 under that parent becomes local x = 1.
void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::eulerAngles() const { return Rotation::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(Rotation::Euler(degrees)); }

Vec3 Transform::forward() const { return rotation() * kForward; }
Vec3 Transform::right() const { return rotation() * kRight; }
Vec3 Transform::up() const { return rotation() * kUp; }

Vec3 Transform::TransformPoint(const Vec3& point) const { return Vec3(localToWorldMatrix() * Vec4(point, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& point) const {
    return Vec3(worldToLocalMatrix() * Vec4(point, 1.0f));
}
// Turns without scaling or moving, so length is kept. TransformVector also applies scale, and
// TransformPoint adds translation through w = 1.
Vec3 Transform::TransformDirection(const Vec3& direction) const { return rotation() * direction; }
Vec3 Transform::InverseTransformDirection(const Vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}
Vec3 Transform::TransformVector(const Vec3& vector) const { return Vec3(localToWorldMatrix() * Vec4(vector, 0.0f)); }
Vec3 Transform::InverseTransformVector(const Vec3& vector) const {
    return Vec3(worldToLocalMatrix() * Vec4(vector, 0.0f));
}

void Transform::Translate(const Vec3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
    Quat delta = Rotation::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes; on the left, as below, about
    // the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space relativeTo) {
    Quat delta = Rotation::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 direction = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Rotation::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself or a descendant as parent keeps the tree free of cycles, which would make
    // the walks up the parents endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before the links change, since these values depend on the old parent.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    GameObject::NoteArrangementChange();
    // MarkWorldDirty returns at once on a dirty transform; clearing the flag makes sure that the
    // new parent counts as a change.
    worldDirty_ = false;
    MarkWorldDirty();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. The lower bound avoids
        // dividing by zero under a parent flattened to nothing.
        SetLocalScale(worldScale / glm::max(parentScale, Vec3(1e-6f)));
    }
    owner_.OnParentChanged();
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->parent_) top = top->parent_;
    return *top;
}

// Roots have no sibling list here and report 0.
size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// An empty path returns this transform. Each step takes the first child with a matching name and
// does not go back: if two children are called "A" and only the second has a "B", "A/B" finds
// nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace hb
