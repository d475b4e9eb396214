#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Described.h"
#include "engine/scene/Scene.h"

namespace hb {

// An object hierarchy kept as a template: {"type": "Template", "object": {...}}. It is never live;
// Instantiate copies it into the running scene, and scene files may place copies of it.
class Template : public Asset {
    HB_TYPE(Template, void)

public:
    Template() : prototype_(Scene::Mode::Detached) {}

    GameObject& root() const { return *prototype_.Roots().front(); }
    Scene& prototype() { return prototype_; }

private:
    Scene prototype_;
};

}  // namespace hb
