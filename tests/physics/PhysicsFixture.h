#pragma once

#include "engine/log.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb::test {

// Records the trigger callbacks of its object as "<object>.Enter(<other>)" in one shared journal.
class TriggerRecorder : public Component {
    HB_TYPE(TriggerRecorder, Component)

public:
    static std::vector<std::string>& Journal();
    static std::vector<std::string> Take();

    void OnTriggerEnter(Collider& other) override { Journal().push_back(gameObject().name + ".Enter(" + other.name() + ")"); }
    void OnTriggerExit(Collider& other) override { Journal().push_back(gameObject().name + ".Exit(" + other.name() + ")"); }
};

// A headless runtime on the physics fixtures' assets.
Runtime::Options PhysicsFixtureOptions();

// That runtime, with helpers that build small worlds in code.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { TriggerRecorder::Take(); }

    GameObject& Object(const std::string& name, const Vec3& position, Transform* parent = nullptr);
    BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size, Transform* parent = nullptr);
    SphereCollider& Sphere(const std::string& name, const Vec3& position, float radius, Transform* parent = nullptr);
    CapsuleCollider& Capsule(const std::string& name, const Vec3& position, float radius, float height,
                             Transform* parent = nullptr);
    Rigidbody& Body(Component& collider, float mass = 1.0f);
    // A 40 x 1 x 40 box whose top is at y = 0.
    BoxCollider& Floor();
    void Steps(int count);
    PhysicsWorld& world() { return runtime.GetSystem<PhysicsWorld>(); }
    float step() const { return Time::fixedDeltaTime(); }

    CapturingLogSink log;
    Runtime runtime{PhysicsFixtureOptions()};
};

}  // namespace hb::test
