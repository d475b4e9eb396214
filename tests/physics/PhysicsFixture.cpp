/*
 * Implements the helpers with which the physics tests build and advance their worlds. The shape
 * helpers go through Object, which creates and places the object, and then add one collider; Body
 * turns such a collider's object into a rigid body. The trigger journal is shared by all
 * recorders.
 */
#include "tests/physics/PhysicsFixture.h"

namespace hb::test {

HB_REGISTER(TriggerRecorder);

// A local static, so it is made on first use and outlives single tests; PhysicsTest::SetUp empties
// it through Take.
std::vector<std::string>& TriggerRecorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> TriggerRecorder::Take() {
    std::vector<std::string> taken = std::move(Journal());
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    Journal().clear();
    return taken;
}

Runtime::Options PhysicsFixtureOptions() {
    Runtime::Options options;
    options.assetsRoot = Fixture("physics");
    return options;
}

GameObject& PhysicsTest::Object(const std::string& name, const Vec3& position, Transform* parent) {
    GameObject& object = runtime.scene().CreateObject(name, parent);
    // Set after parenting and in world space, so callers give world positions for children too.
    object.transform().SetPosition(position);
    return object;
}

BoxCollider& PhysicsTest::Box(const std::string& name, const Vec3& position, const Vec3& size, Transform* parent) {
    auto* box = Object(name, position, parent).AddComponent<BoxCollider>();
    box->size = size;
    return *box;
}

SphereCollider& PhysicsTest::Sphere(const std::string& name, const Vec3& position, float radius, Transform* parent) {
    auto* sphere = Object(name, position, parent).AddComponent<SphereCollider>();
    sphere->radius = radius;
    return *sphere;
}

CapsuleCollider& PhysicsTest::Capsule(const std::string& name, const Vec3& position, float radius, float height,
                                      Transform* parent) {
    auto* capsule = Object(name, position, parent).AddComponent<CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = height;
    return *capsule;
}

Rigidbody& PhysicsTest::Body(Component& collider, float mass) {
    // Adds a new body on each call, so call it once per object.
    auto* body = collider.gameObject().AddComponent<Rigidbody>();
    body->mass = mass;
    return *body;
}

BoxCollider& PhysicsTest::Floor() { return Box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f)); }

void PhysicsTest::Steps(int count) {
    // Each frame lasts exactly one fixed step, so that frames and physics steps run one to one.
    for (int i = 0; i < count; ++i) runtime.Frame(step());
}

}  // namespace hb::test
