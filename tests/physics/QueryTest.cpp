/*
 * Holds the world's rays and sphere overlaps to exact answers on a small row of boxes along +Z.
 * The shared fixture builds that row anew for each test, and a test then moves, disables, relayers
 * or adds colliders and asks through the static Physics calls. Some changes, such as a layer or an
 * enabled flag, are expected to count at once, while a moved transform reaches plain rays only
 * after Steps or SyncTransforms, so the order of change, step and query is part of what is tested.
 * Expected distances follow from box faces, which lie half a thickness before and behind each
 * centre.
 */
#include "tests/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace hb::test {
namespace {

using ::testing::UnorderedElementsAre;

class QueryTest : public PhysicsTest {
protected:
    // Along +Z from the origin: a trigger at 2, a wall on layer 8 at 4, a wall at 6, a wall at 20.
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it has to be called by hand; it takes
        // whatever an earlier test left in the shared trigger journal.
        PhysicsTest::SetUp();
        trigger = &Box("Trigger", Vec3(0.0f, 0.0f, 2.0f), Vec3(2.0f, 2.0f, 0.5f));
        trigger->isTrigger = true;
        shootable = &Box("Shootable", Vec3(0.0f, 0.0f, 4.0f), Vec3(2.0f, 2.0f, 0.5f));
        shootable->gameObject().SetLayer(8);
        wall = &Box("Wall", Vec3(0.0f, 0.0f, 6.0f), Vec3(2.0f, 2.0f, 0.5f));
        far = &Box("Far", Vec3(0.0f, 0.0f, 20.0f), Vec3(2.0f, 2.0f, 0.5f));
    }

    // Casts from the origin along +Z and reduces the answer to a name, so that a miss compares as
    // plain text too. The hit is read only after Raycast returned true.
    std::string FirstHit(float length, LayerMask mask, QueryTriggerInteraction triggers) {
        RaycastHit hit;
        if (!Physics::Raycast(Vec3(0.0f), kForward, hit, length, mask, triggers)) return "nothing";
        return hit.collider->name();
    }

    // GoogleTest makes a new fixture object, and with it a new Runtime, for each test, so changes
    // made through these pointers do not carry over. The tests never delete the colliders.
    BoxCollider* trigger = nullptr;
    BoxCollider* shootable = nullptr;
    BoxCollider* wall = nullptr;
    BoxCollider* far = nullptr;
};

TEST_F(QueryTest, RayRespectsMaskTriggerChoiceAndLength) {
    struct Case {
        float length;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        std::string expected;
    };
    const LayerMask everything = LayerMask::Everything();
    const LayerMask notEight = LayerMask::AllExcept({8});
    // The boxes are 0.5 thick, so their near faces lie at 1.75, 3.75, 5.75 and 19.75. A length of
    // 5 therefore stops short of the wall centred at 6, a length of exactly 5.75 still reaches it,
    // and 1.5 ends before the trigger.
    const Case cases[] = {
        {100.0f, everything, QueryTriggerInteraction::UseGlobal, "Trigger"},
        {100.0f, everything, QueryTriggerInteraction::Collide, "Trigger"},
        {100.0f, everything, QueryTriggerInteraction::Ignore, "Shootable"},
        {100.0f, notEight, QueryTriggerInteraction::Ignore, "Wall"},
        {100.0f, LayerMask::Of({8}), QueryTriggerInteraction::UseGlobal, "Shootable"},
        {100.0f, LayerMask::Nothing(), QueryTriggerInteraction::Collide, "nothing"},
        {5.0f, notEight, QueryTriggerInteraction::Ignore, "nothing"},
        {5.75f, notEight, QueryTriggerInteraction::Ignore, "Wall"},
        {1.5f, everything, QueryTriggerInteraction::Collide, "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstHit(c.length, c.mask, c.triggers), c.expected) << "length " << c.length << " mask " << c.mask.value;

    // The global switch decides only for UseGlobal; a query that says Collide still finds the
    // trigger.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(FirstHit(100.0f, everything, QueryTriggerInteraction::UseGlobal), "Shootable");
    EXPECT_EQ(FirstHit(100.0f, everything, QueryTriggerInteraction::Collide), "Trigger");
}

TEST_F(QueryTest, HitRecordsPointNormalDistanceColliderAndBody) {
    // Giving the wall a body lets the hit report one; kinematic keeps it from being moved by
    // forces.
    Rigidbody& body = Body(*wall);
    body.isKinematic = true;
    RaycastHit hit;
    // The direction has length 3 on purpose: distance must come back in world units, 5.75, and not
    // as a multiple of the direction, which would be about 1.92. The start at x = 0.5 tells the
    // hit point apart from the wall's centre line.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.5f, 0.0f, 0.0f), kForward * 3.0f, hit, 100.0f, LayerMask::AllExcept({8}),
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(hit.transform(), &wall->transform());
    EXPECT_NEAR(hit.distance, 5.75f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - Vec3(0.5f, 0.0f, 5.75f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - Vec3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-4f);

    RaycastHit staticHit;
    // The box on layer 8 has no body above it, so its hit must carry a null rigidbody.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), kForward, staticHit, 100.0f, LayerMask::Of({8})));
    EXPECT_EQ(staticHit.rigidbody, nullptr);
}

TEST_F(QueryTest, RayStartingInsideAColliderDoesNotHitItButWhatLiesBeyond) {
    RaycastHit hit;
    // The start is the wall's own centre, so the first surface that may count is the far box's.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 0.0f, 6.0f), kForward, hit, 100.0f));
    EXPECT_EQ(hit.collider, far);
    SphereCollider& ball = Sphere("Ball", Vec3(0.0f, 0.0f, 10.0f), 1.0f);
    CapsuleCollider& pill = Capsule("Pill", Vec3(0.0f, 0.0f, 14.0f), 0.5f, 3.0f);
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 0.0f, 10.0f), kForward, hit, 100.0f));
    EXPECT_EQ(hit.collider, &pill);
    // The pill is 3 high with radius 0.5, so y = 1 is the centre of its upper cap, still inside
    // it.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 1.0f, 14.0f), kForward, hit, 100.0f));
    EXPECT_EQ(hit.collider, far);
    // From outside, the same shapes are hit on their surfaces.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 0.0f, 8.0f), kForward, hit, 100.0f));
    EXPECT_EQ(hit.collider, &ball);
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    // The pill's top is at y = 1.5, so a ray falling from y = 5 travels 3.5.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 5.0f, 14.0f), -kUp, hit, 100.0f));
    EXPECT_EQ(hit.collider, &pill);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
}

TEST_F(QueryTest, RaysSeeScaleRotationAndMovesAfterTheNextStep) {
    // The box is 2 wide, so a scale of 10 makes it 20 wide: centred at x = 8 it spans -2 to 18. A
    // ray at x = 17 hits only if the scale counts, since unscaled it would end at x = 9.
    far->transform().SetLocalScale(Vec3(10.0f, 1.0f, 1.0f));
    far->transform().SetPosition(Vec3(8.0f, 0.0f, 20.0f));
    Steps(1);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vec3(17.0f, 0.0f, 0.0f), kForward, hit, 100.0f));
    EXPECT_FALSE(Physics::Raycast(Vec3(17.0f, 1.5f, 0.0f), kForward, hit, 100.0f));

    // Until the next step (or a sync) the world holds the collider where it was.
    far->transform().SetPosition(Vec3(8.0f, 2.0f, 20.0f));
    EXPECT_FALSE(Physics::Raycast(Vec3(17.0f, 1.5f, 0.0f), kForward, hit, 100.0f));
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast(Vec3(17.0f, 1.5f, 0.0f), kForward, hit, 100.0f));
}

// The world keeps a static collider's place until its transform changes, from its own object or
// from any object above it.
TEST_F(QueryTest, AStaticColliderMovedByAnAncestorIsFoundAtItsNewPlaceAfterTheNextStep) {
    GameObject& grandparent = Object("Grandparent", Vec3(0.0f));
    GameObject& parent = Object("Parent", Vec3(0.0f), &grandparent.transform());
    BoxCollider& ledge = Box("Ledge", Vec3(30.0f, 0.0f, 0.0f), Vec3(1.0f), &parent.transform());
    // Stepping first lets the world settle on the ledge's place, so that the later moves must be
    // noticed and not merely read for the first time.
    Steps(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(30.0f, 5.0f, 0.0f), -kUp, hit, 10.0f));
    grandparent.transform().SetPosition(Vec3(0.0f, 0.0f, 3.0f));
    Steps(1);
    // The old place must be empty as well; a copy left behind would still answer here.
    EXPECT_FALSE(Physics::Raycast(Vec3(30.0f, 5.0f, 0.0f), -kUp, hit, 10.0f));
    ASSERT_TRUE(Physics::Raycast(Vec3(30.0f, 5.0f, 3.0f), -kUp, hit, 10.0f));
    EXPECT_EQ(hit.collider, &ledge);
    // A turn of 90° about Y carries the ledge's offset (30, 0, 0) to (0, 0, -30), and the
    // grandparent's shift of 3 brings it to z = -27. The ledge's own local transform is never
    // touched.
    parent.transform().SetLocalRotation(Rotation::Euler(Vec3(0.0f, 90.0f, 0.0f)));
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 5.0f, -27.0f), -kUp, hit, 10.0f));
    EXPECT_EQ(hit.collider, &ledge);
}

// A layer changed between steps counts at once for rays and overlaps, before the world has
// looked at the change.
TEST_F(QueryTest, MasksSeeALayerChangedSinceTheLastStep) {
    Steps(1);
    LayerMask notEight = LayerMask::AllExcept({8});
    EXPECT_EQ(FirstHit(30.0f, notEight, QueryTriggerInteraction::Ignore), "Wall");
    wall->gameObject().SetLayer(8);
    EXPECT_EQ(FirstHit(30.0f, notEight, QueryTriggerInteraction::Ignore), "Far");
    shootable->gameObject().SetLayer(0);
    EXPECT_EQ(FirstHit(30.0f, notEight, QueryTriggerInteraction::Ignore), "Shootable");
    // The sphere spans z 5.5 to 6.5 and so reaches only the wall, which the mask now leaves out.
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0.0f, 0.0f, 6.0f), 0.5f, notEight).empty());
    // The same questions are asked again after a step, when the world has had its chance to take
    // in the new layers; the answers must not change.
    Steps(1);
    EXPECT_EQ(FirstHit(30.0f, notEight, QueryTriggerInteraction::Ignore), "Shootable");
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0.0f, 0.0f, 6.0f), 0.5f, notEight).empty());
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0.0f, 0.0f, 6.0f), 0.5f, LayerMask::Of({8})).size(), 1u);
}

TEST_F(QueryTest, OverlapFindsEachColliderOnceAndABodyOncePerCollider) {
    GameObject& guard = Object("Guard", Vec3(0.0f, 0.0f, 30.0f));
    Rigidbody& body = *guard.AddComponent<Rigidbody>();
    body.isKinematic = true;
    auto& torso = *guard.AddComponent<CapsuleCollider>();
    BoxCollider& head = Box("Head", Vec3(0.0f, 1.0f, 30.0f), Vec3(0.3f), &guard.transform());
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> list;
        for (Collider* collider : found) list.push_back(collider->name());
        return list;
    };

    std::vector<Collider*> found = Physics::OverlapSphere(Vec3(0.0f, 0.0f, 30.0f), 2.0f);
    // The matcher also fails on a duplicate, which is how "once" is checked.
    EXPECT_THAT(found, UnorderedElementsAre(&torso, &head));
    for (Collider* collider : found) EXPECT_EQ(collider->attachedRigidbody(), &body);

    // The sphere spans z 1.7 to 4.3, reaching the trigger's near face at 1.75 and the box on layer
    // 8 at 3.75, but not the wall at 5.75.
    EXPECT_THAT(names(Physics::OverlapSphere(Vec3(0.0f, 0.0f, 3.0f), 1.3f)),
                UnorderedElementsAre("Trigger", "Shootable"));
    EXPECT_THAT(names(Physics::OverlapSphere(Vec3(0.0f, 0.0f, 3.0f), 1.3f, LayerMask::AllExcept({8}),
                                             QueryTriggerInteraction::Ignore)),
                ::testing::IsEmpty());
    // Touching counts; a hair short does not.
    EXPECT_TRUE(Physics::CheckSphere(Vec3(0.0f, 0.0f, 7.25f), 1.0f));
    EXPECT_FALSE(Physics::CheckSphere(Vec3(0.0f, 0.0f, 7.26f), 1.0f, LayerMask::AllExcept({8})));
}

// Asking about a few colliders answers as the whole overlap would, for every kind the world holds:
// statics, triggers, a body's parts, a moving body, a hand that meets no layer and is placed only
// when a query may reach it, a disabled collider, and each after moves not yet stepped.
TEST_F(QueryTest, AskingAboutOneColliderAgreesWithTheOverlapOfAll) {
    constexpr int kHandLayer = 9;
    for (int other = 0; other < Layers::kCount; ++other) Layers::IgnoreLayerCollision(kHandLayer, other);
    GameObject& guard = Object("Guard", Vec3(3.0f, 0.0f, 8.0f));
    guard.AddComponent<Rigidbody>()->isKinematic = true;
    CapsuleCollider& torso = *guard.AddComponent<CapsuleCollider>();
    BoxCollider& head = Box("Head", Vec3(3.0f, 1.2f, 8.0f), Vec3(0.3f), &guard.transform());
    SphereCollider& hand = Sphere("Hand", Vec3(3.6f, 0.8f, 8.0f), 0.1f, &guard.transform());
    hand.isTrigger = true;
    hand.gameObject().SetLayer(kHandLayer);
    SphereCollider& ball = Sphere("Ball", Vec3(-2.0f, 3.0f, 5.0f), 0.5f);
    Body(ball);
    BoxCollider& turned = Box("Turned", Vec3(-3.0f, 0.0f, 9.0f), Vec3(2.0f));
    turned.transform().SetRotation(Rotation::Euler(Vec3(0.0f, 45.0f, 0.0f)));
    BoxCollider& disabled = Box("Disabled", Vec3(0.0f, 0.0f, 5.0f), Vec3(1.0f));
    disabled.SetEnabled(false);
    // Only colliders in this list are compared, so one added to the test has to be added here too.
    std::vector<Collider*> all{trigger, shootable, wall, far, &torso, &head, &hand, &ball, &turned, &disabled};
    const LayerMask masks[] = {LayerMask::Everything(), LayerMask::AllExcept({8}), LayerMask::AllExcept({kHandLayer})};
    const QueryTriggerInteraction triggerChoices[] = {QueryTriggerInteraction::UseGlobal,
                                                      QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide};
    auto compare = [&](const char* when) {
        // Sweeps the sphere along the whole row, swaying up to 0.5 sideways, from a bare point
        // (radius 0) to one that takes in much of the row at once.
        for (float z = -1.0f; z <= 22.0f; z += 0.75f)
            for (float radius : {0.0f, 0.4f, 1.3f, 4.0f, 15.0f})
                for (const LayerMask& mask : masks)
                    for (QueryTriggerInteraction triggers : triggerChoices) {
                        Vec3 center(0.5f * std::sin(z), 0.4f, z);
                        // The few first, so that a hand left where it was must be placed by them.
                        std::vector<Collider*> among = Physics::OverlapSphere(all, center, radius, mask, triggers);
                        std::vector<Collider*> found = Physics::OverlapSphere(center, radius, mask, triggers);
                        for (Collider* collider : all) {
                            auto in = [collider](const std::vector<Collider*>& list) {
                                return std::find(list.begin(), list.end(), collider) != list.end();
                            };
                            // Checks agreement only: a collider that both forms miss passes here,
                            // and the disabled one should be such a case.
                            EXPECT_EQ(in(among), in(found))
                                << when << ": " << collider->name() << " at z " << z << " radius " << radius;
                        }
                    }
    };
    Steps(1);
    compare("after a step");
    // Moving the guard carries its torso, head and hand along. No step follows before the
    // comparison, so both forms must cope with moves the world has not stepped over.
    guard.transform().SetPosition(Vec3(1.0f, 0.0f, 12.0f));
    turned.transform().SetPosition(Vec3(-1.0f, 0.0f, 14.0f));
    compare("moved since the step");
    Steps(3);
    compare("after the ball fell");
    // The hand's layer was set up through static calls and not through an object of this test, so
    // collisions are configured again, with an empty list, before leaving.
    Layers::ConfigureCollisions({});
}

// A box turned 45° fills only part of its bounding box: a sphere in an empty corner of that box
// misses it; one that holds the whole bounding box finds it.
TEST_F(QueryTest, OverlapTestsTheShapeNotItsBoundingBox) {
    BoxCollider& turned = Box("Turned", Vec3(10.0f, 0.0f, 40.0f), Vec3(2.0f));
    turned.transform().SetRotation(Rotation::Euler(Vec3(0.0f, 45.0f, 0.0f)));
    Steps(1);
    // Turned, the box reaches 1.41 along x and z, so its bounding box covers the offset (1.3,
    // 1.3). Its slanted face is only 1 from the centre, though, and the sphere's centre is 1.84
    // away, leaving a gap of 0.84 against a radius of 0.3.
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(11.3f, 0.0f, 41.3f), 0.3f).empty());
    EXPECT_THAT(Physics::OverlapSphere(Vec3(10.0f, 0.0f, 40.0f), 3.0f), UnorderedElementsAre(&turned));
    // At offset (0.8, 0.8) the centre is 1.13 away, 0.13 from the face, so the same radius now
    // reaches it.
    EXPECT_THAT(Physics::OverlapSphere(Vec3(10.8f, 0.0f, 40.8f), 0.3f), UnorderedElementsAre(&turned));
}

TEST_F(QueryTest, DisabledCollidersAreNotFoundAndRaycastAllIsSortedByDistance) {
    std::vector<RaycastHit> hits = Physics::RaycastAll(Vec3(0.0f), kForward, 100.0f, LayerMask::Everything());
    std::vector<std::string> order;
    for (const RaycastHit& hit : hits) order.push_back(hit.collider->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Trigger", "Shootable", "Wall", "Far"}));

    // Two ways of switching off are mixed here, the component alone and the whole object. With the
    // trigger ignored, only the far box is left.
    shootable->SetEnabled(false);
    wall->gameObject().SetActive(false);
    EXPECT_EQ(Physics::RaycastAll(Vec3(0.0f), kForward, 100.0f, LayerMask::Everything(),
                                  QueryTriggerInteraction::Ignore).size(), 1u);
    // Switching the collider back on counts at once, with no step between.
    shootable->SetEnabled(true);
    EXPECT_EQ(FirstHit(100.0f, LayerMask::Everything(), QueryTriggerInteraction::Ignore), "Shootable");
}

}  // namespace
}  // namespace hb::test
