#pragma once

#include "engine/data/Described.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Object.h"

#include <string_view>
#include <vector>

namespace hb {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent. World values are
// derived from the chain of parents and cached until something above changes.
class Transform : public Object {
    HB_TYPE(Transform, void)

public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    Vec3 eulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    const Mat4& localToWorldMatrix() const;
    // Counts the times the world matrix went stale: while it reads the same, the matrix read
    // before is still the matrix (systems that mirror transforms skip the unchanged ones).
    uint32_t worldChanges() const { return worldChanges_; }
    // Whether the world matrix is computed and current, so that reading it costs nothing.
    bool worldCurrent() const { return !worldDirty_; }
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& point) const;
    Vec3 InverseTransformPoint(const Vec3& point) const;
    // Directions are rotated only; vectors are also scaled.
    Vec3 TransformDirection(const Vec3& direction) const;
    Vec3 InverseTransformDirection(const Vec3& direction) const;
    Vec3 TransformVector(const Vec3& vector) const;
    Vec3 InverseTransformVector(const Vec3& vector) const;

    void Translate(const Vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vec3& target, const Vec3& worldUp = kUp);

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    size_t GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by relative path ("Model/Hips/Spine"); null when there is none.
    Transform* Find(std::string_view path) const;

private:
    friend class Scene;

    void MarkWorldDirty();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldDirty_ = true;
    uint32_t worldChanges_ = 0;
};

}  // namespace hb
