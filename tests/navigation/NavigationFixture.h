#pragma once

#include "engine/log.h"
#include "engine/navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace hb::test {

// A headless runtime on the navigation fixtures (tests/fixtures/navigation):
//   Wall        a 20 x 20 m floor with a wall along z = 0 from x = -10 to 5
//   Corridor    a corridor 3 m wide from x = -10 to 10, walled along both sides
//   Islands     a 20 x 20 m floor and, apart from it, an island from x = 20 to 26
//   House       30 x 30 m, two floors (tops at 0 and 3.2), stairs up from (2, 0, 5) to (2, 3.2, 9.8)
//   NoWalkable  colliders but nothing to stand on; Empty  no colliders at all
// The scenes' agents keep 0.4 m from walls.
class NavigationTest : public ::testing::Test {
protected:
    static Runtime::Options Options() {
        Runtime::Options options;
        options.assetsRoot = Fixture("navigation");
        return options;
    }

    // Loads the scene and makes sure the navigation system has built its mesh.
    NavigationSystem& Load(const std::string& scene) {
        EXPECT_TRUE(runtime.LoadSceneNow(scene));
        NavigationSystem& navigation = NavigationSystem::Get();
        navigation.mesh();
        return navigation;
    }

    NavMeshAgent& AddAgent(const std::string& name, const Vec3& position) {
        GameObject& object = runtime.scene().CreateObject(name);
        object.transform().SetPosition(position);
        return *object.AddComponent<NavMeshAgent>();
    }

    BoxCollider& AddBox(const std::string& name, const Vec3& min, const Vec3& max, int layer = 0) {
        GameObject& object = runtime.scene().CreateObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition((min + max) * 0.5f);
        auto* box = object.AddComponent<BoxCollider>();
        box->size = max - min;
        return *box;
    }

    // Runs frames until `done` or `seconds` of game time have passed; true when done.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        double end = runtime.clock().time + seconds;
        while (runtime.clock().time < end) {
            runtime.FixedRateFrame();
            if (done()) return true;
        }
        return false;
    }

    CapturingLogSink log;
    Runtime runtime{Options()};
};

inline float Across(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace hb::test
