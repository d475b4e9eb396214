// Cost of one firearm shot on the test level with 50 bodies about: the ray through the screen
// centre, body damage and the push on the body it meets, the muzzle flash, sound and
// camera shake, the impact effect, and the two noise spheres that find the bodies near the weapon
// and the impact.
#include "combat/Health.h"
#include "combat/IAlertable.h"
#include "combat/ICameraShake.h"
#include "combat/IImpactEffects.h"
#include "combat/WeaponHook.h"
#include "combat/WeaponsManager.h"
#include "controller/StatesMananger.h"
#include "controller/Statics.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/time/Runtime.h"

#include <benchmark/benchmark.h>

namespace hb {
namespace {

// Stand-ins for what the guards, the HUD and the effects manager will put in a level.
class BenchGuard : public Component, public IAlertable, public Ikillable {
    HB_TYPE(BenchGuard, Component)

public:
    int alerts = 0;
    void ToAlert(const Vec3&) override { ++alerts; }
    void Die() override {}
    void Die(DeathBy) override {}
};
HB_REGISTER(BenchGuard);

class BenchShake : public Component, public ICameraShake {
    HB_TYPE(BenchShake, Component)

public:
    float amount = 0.0f;
    void ShakeCamera(float add, float) override { amount += add; }
};
HB_REGISTER(BenchShake);

class BenchEffects : public Component, public IImpactEffects {
    HB_TYPE(BenchEffects, Component)

public:
    std::vector<std::shared_ptr<PhysicMaterial>> materials{std::make_shared<PhysicMaterial>(),
                                                           std::make_shared<PhysicMaterial>()};
    int played = 0;
    const std::vector<std::shared_ptr<PhysicMaterial>>& SurfaceMaterials() const override { return materials; }
    void PlayImpactEffect(int, const Vec3&, const Vec3&) override { ++played; }
};
HB_REGISTER(BenchEffects);

constexpr int kBodies = 50;

struct ArmedLevel {
    explicit ArmedLevel(bool withServices = true) : runtime(Options()) {
        Log::SetConsoleEnabled(false);
        runtime.LoadSceneNow("TestRange");
        runtime.RunFor(1.0);
        Scene& scene = runtime.scene();
        if (withServices) {
            GameObject& services = scene.CreateObject("Services");
            services.AddComponent<BenchShake>();
            services.AddComponent<BenchEffects>();
        }
        CameraRay ray = Camera::main()->ScreenPointToRay(
            Vec3(static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2), 0.0f));
        // One body in the sights 8 m away; the rest in a ring about the player and the target.
        for (int i = 0; i < kBodies; ++i) {
            GameObject& body = scene.CreateObject("Body" + std::to_string(i));
            Vec3 at = i == 0 ? ray.origin + ray.direction * 8.0f - Vec3(0.0f, 1.0f, 0.0f)
                             : Vec3(-12.0f + static_cast<float>(i % 10) * 2.5f, 0.0f, static_cast<float>(i / 10) * 3.0f - 4.0f);
            body.transform().SetPosition(at);
            body.AddComponent<BenchGuard>();
            Health& health = *body.AddComponent<Health>();
            health.startingHealth = health.currentHealth = 1 << 30;
            body.AddComponent<Rigidbody>()->useGravity = false;
            auto& capsule = *body.AddComponent<CapsuleCollider>();
            capsule.center = Vec3(0.0f, 0.9f, 0.0f);
            capsule.height = 1.8f;
            capsule.radius = 0.3f;
        }
        runtime.FixedRateFrame();
        Physics::SyncTransforms();
        StatesMananger& player = *scene.FindObjectOfType<StatesMananger>();
        weapon = player.w_manager.curWeapon.get();
        hook = weapon->weaponHook.get();
        input.shootLayer = Statics::Instance().shootLayer;
        input.position = player.transform().position();
    }
    void Shoot() { hook->Fire(input, *weapon); }
    static Runtime::Options Options() {
        Runtime::Options options;
        options.assetsRoot = HB_SOURCE_ASSETS_DIR;
        std::string error;
        options.inputScript = InputScript::Parse("0.0 press Fire2\n", "aiming", error);
        return options;
    }
    Runtime runtime;
    RuntimeWeapon* weapon = nullptr;
    WeaponHook* hook = nullptr;
    WeaponInput input;
};

void BM_OneShot(benchmark::State& state) {
    ArmedLevel level;
    for (auto _ : state) level.Shoot();
}
BENCHMARK(BM_OneShot)->Unit(benchmark::kMicrosecond);

// The same before the HUD's camera shake and the effects manager exist: each shot looks for them
// in the scene and finds nothing to keep.
void BM_OneShotWithoutEffectServices(benchmark::State& state) {
    ArmedLevel level(false);
    for (auto _ : state) level.Shoot();
}
BENCHMARK(BM_OneShotWithoutEffectServices)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hb
