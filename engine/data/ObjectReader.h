#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>

namespace hb {

class GameObject;
class ReadContext;
class Scene;
class Transform;

// Reads object descriptions into a detached scene:
//
//   {"name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "template": "templates/Guard.json",
//    "overrides": {"Model/Hips": {"Rigidbody": {"mass": 4}}},
//    "components": [{"type": "BoxCollider", "enabled": true, "size": [1, 2, 1]}],
//    "children": [...]}
//
// Every key is optional. With "template" the object starts as a copy of the template's root
// (whose name it keeps unless "name" is given); "overrides" then sets fields of the copy's
// components, by path from the copy ("" for the root) and component type.
class ObjectReader {
public:
    // Children nested deeper than this are refused: walks over the hierarchy (world matrices,
    // writing the scene back) are recursive, and no level comes near it.
    static constexpr int kMaxDepth = 256;
    // A scene or template holding more objects than this, its templates' copies counted, is
    // refused where the limit is passed: templates that hold copies of each other multiply, and
    // the largest level holds a few thousand.
    static constexpr size_t kMaxObjects = 100000;

    ObjectReader(Scene& target, ReadContext& context) : target_(target), context_(context) {}

    GameObject& Read(const nlohmann::json& description, Transform* parent);

private:
    GameObject& Create(const nlohmann::json& description, Transform* parent);
    void ReadProperties(const nlohmann::json& description, GameObject& object);
    void ReadComponents(const nlohmann::json& list, GameObject& object);
    void ReadOverrides(const nlohmann::json& overrides, GameObject& object);
    void ReadChildren(const nlohmann::json& list, GameObject& object);
    void CountObjects(size_t added);

    Scene& target_;
    ReadContext& context_;
    int depth_ = 0;
    size_t objects_ = 0;
};

}  // namespace hb
