/*
 * Checks the effects played in a scene: impacts by surface, the alarm's lamp and the thief vision.
 * Impact effects start as inactive templates in the manager's slots; the first hit puts a live
 * copy in the scene and stores it in the slot, and later hits move and restart that copy. The
 * tests therefore note what a slot holds before a hit and compare afterwards. The thief vision is
 * followed frame by frame through a global shader value and the blur amount.
 */
#include "combat/WeaponHook.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "flow/LevelManager.h"
#include "tests/controller/PlayerScenario.h"
#include "world/EffectsManager.h"
#include "world/Material_Animator.h"
#include "world/RadialBlur.h"

#include <gtest/gtest.h>

#include <memory>

namespace hb::test {
namespace {

constexpr const char* kSeeThrough = "SeeThroughVal";

// tests/fixtures/effects/Effects.json: a plaster wall straight ahead of the armed player, a
// wooden crate, a metal plate and a stone whose surface is not in the list; the effects
// manager's slots are plaster (0), wood (1) and metal (2).
class EffectsScenario {
public:
    explicit EffectsScenario(const std::string& script = "")
        : game_(script, Platform::Desktop, AssetDatabase::DefaultRoot(), Fixture("effects/Effects.json").string()) {
        // EXPECT rather than ASSERT, because a failed ASSERT returns from the function, which does
        // not compile in a constructor.
        EXPECT_TRUE(game_.loaded());
        game_.Frames(2);
    }

    PlayerScenario& game() { return game_; }
    EffectsManager& effects() { return *EffectsManager::Instance(); }
    CapturingLogSink& log() { return log_; }
    GameObject& Object(const char* path) { return *game_.runtime().scene().Find(path); }
    size_t ObjectCount() { return game_.runtime().scene().Objects().size(); }

    // An impact on `target` as the player's firearm plays it: by the surface of its collider.
    Vec3 HitAt(const char* target) {
        GameObject& object = Object(target);
        // The point lies 0.2 from the object's centre on its -Z side, and the normal passed below
        // is -Z too, the direction ExpectLiveImpactAt asks the effect to face.
        Vec3 point = object.transform().position() - Vec3(0.0f, 0.0f, 0.2f);
        game_.player().w_manager.curWeapon->weaponHook->PlayImpactEffect(
            object.GetComponent<Collider>()->sharedMaterial, point, Vec3(0.0f, 0.0f, -1.0f));
        return point;
    }

private:
    // Built before game_ and destroyed after it, so the sink is there for the whole life of the
    // scene, its loading included.
    CapturingLogSink log_;
    PlayerScenario game_;
};

// The slot's effect is a live copy in the scene, playing at `point` and facing along -Z.
void ExpectLiveImpactAt(const Ref<ParticleSystem>& slot, const Vec3& point) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->gameObject().activeInHierarchy());
    EXPECT_TRUE(slot->isPlaying());
    EXPECT_NEAR(glm::length(slot->transform().position() - point), 0.0f, 1e-4f);
    EXPECT_NEAR(slot->transform().forward().z, -1.0f, 1e-4f);
}

}  // namespace

TEST(EffectsTest, EachSurfacePlaysItsOwnImpactAndAnUnlistedOneEntryZero) {
    struct Case {
        const char* target;
        int slot;
    };
    for (const Case& c : {Case{"Wall", 0}, Case{"Crate", 1}, Case{"Plate", 2}, Case{"Stone", 0}}) {
        SCOPED_TRACE(c.target);
        EffectsScenario scene;
        EffectsManager& effects = scene.effects();
        GameObject* templates[3];
        // Noted before the hit, because the hit replaces the pointer in its slot.
        for (int i = 0; i < 3; ++i) templates[i] = &effects.impactEffect[static_cast<size_t>(i)]->gameObject();
        Vec3 point = scene.HitAt(c.target);
        for (int i = 0; i < 3; ++i) {
            const Ref<ParticleSystem>& slot = effects.impactEffect[static_cast<size_t>(i)];
            EXPECT_FALSE(templates[i]->activeSelf()) << "templates stay as they are";
            // Only the slot that was hit may hold a new object. For Crate that is i = 1, while 0
            // and 2 must still hold their templates.
            EXPECT_EQ(&slot->gameObject() != templates[i], i == c.slot) << i;
        }
        ExpectLiveImpactAt(effects.impactEffect[static_cast<size_t>(c.slot)], point);
    }
}

TEST(EffectsTest, AShotAtTheWallPlaysThePlasterImpactWhereItHit) {
    // Fire2 is pressed at 0.1 and not released, so it is still held when Fire1 goes down at 1.0.
    EffectsScenario scene("0.1 press Fire2\n1.0 press Fire1\n1.05 release Fire1\n");
    scene.game().RunUntil(1.3);
    const Ref<ParticleSystem>& plaster = scene.effects().impactEffect[0];
    ASSERT_TRUE(plaster->gameObject().activeInHierarchy()) << "no impact on the wall";
    EXPECT_NEAR(plaster->transform().position().z, 8.85f, 0.01f);
    EXPECT_FALSE(scene.effects().impactEffect[1]->gameObject().activeInHierarchy());
}

TEST(EffectsTest, OneCopyPerSurfaceIsReusedAndADeactivatedCopyIsReplaced) {
    EffectsScenario scene;
    EffectsManager& effects = scene.effects();
    scene.HitAt("Crate");
    ParticleSystem* first = effects.impactEffect[1].get();
    // Counted once the crate's first copy exists, so the plate's first hit is the one addition
    // still to come.
    size_t objects = scene.ObjectCount();
    scene.game().Frames(3);
    scene.HitAt("Plate");
    // A burst of shots on one kind makes nothing new: the one copy moves and restarts.
    for (int shot = 0; shot < 5; ++shot) {
        Vec3 point = scene.HitAt("Crate");
        EXPECT_EQ(effects.impactEffect[1].get(), first);
        ExpectLiveImpactAt(effects.impactEffect[1], point);
    }
    EXPECT_EQ(scene.ObjectCount(), objects + 1) << "one more for the metal's first impact only";

    first->gameObject().SetActive(false);
    Vec3 point = scene.HitAt("Crate");
    EXPECT_NE(effects.impactEffect[1].get(), first);
    ExpectLiveImpactAt(effects.impactEffect[1], point);
}

TEST(EffectsTest, AMissingEffectLogsOnceAndTheOthersStillPlay) {
    EffectsScenario scene;
    EffectsManager& effects = scene.effects();
    // A null entry and a list that is too short are separate cases with a message each. Three hits
    // on either surface must log once, so a burst of shots does not fill the log.
    effects.impactEffect[1] = nullptr;
    effects.impactEffect.pop_back();  // no metal slot at all
    for (int shot = 0; shot < 3; ++shot) {
        scene.HitAt("Crate");
        scene.HitAt("Plate");
    }
    EXPECT_EQ(scene.log().Count("EffectsManager: the impact effect is missing from the scene"), 1);
    EXPECT_EQ(scene.log().Count("EffectsManager: no impactEffect[2] for this surface"), 1);
    Vec3 point = scene.HitAt("Wall");
    ExpectLiveImpactAt(effects.impactEffect[0], point);
}

TEST(EffectsTest, TheAlarmPlaysItsFlashingEffectWhereItStands) {
    EffectsScenario scene;
    EffectsManager& effects = scene.effects();
    GameObject& alarmTemplate = effects.alarmEffetc->gameObject();
    // Read from the template now, since the slot points to the live copy after the alarm.
    Vec3 at = alarmTemplate.transform().position();
    GameObject& level = scene.game().runtime().scene().CreateObject("Level");
    level.AddComponent<LevelManager>()->SoundTheAlarm();
    ASSERT_TRUE(effects.alarmEffetc->gameObject().activeInHierarchy());
    EXPECT_NE(&effects.alarmEffetc->gameObject(), &alarmTemplate);
    EXPECT_TRUE(effects.alarmEffetc->isPlaying());
    EXPECT_NEAR(glm::length(effects.alarmEffetc->transform().position() - at), 0.0f, 1e-4f);

    // The lamp flashes: its material changes every quarter of a second.
    MeshRenderer& lamp = *effects.alarmEffetc->gameObject().transform().Find("Lamp")->gameObject().GetComponent<MeshRenderer>();
    std::vector<const Material*> seen;
    for (int frame = 0; frame < 40; ++frame) {
        scene.game().Frames(1);
        // Records a material only when it differs from the last one, so the five entries asked for
        // below mean at least four changes in 40 frames.
        if (seen.empty() || seen.back() != lamp.drawnMaterial()) seen.push_back(lamp.drawnMaterial());
    }
    EXPECT_GE(seen.size(), 5u);
    EXPECT_NE(seen[1], seen[2]);
    // Equal entries 1 and 3 with a different one between them show two materials taking turns.
    // Entry 0 is not compared, so it does not matter what the lamp wore at first.
    EXPECT_EQ(seen[1], seen[3]);
}

TEST(EffectsTest, TheThiefVisionHoldsForFourSecondsThenEndsAtExactlyZero) {
    EffectsScenario scene;
    EffectsManager& effects = scene.effects();
    RadialBlur& blur = *effects.radialBlur;
    EXPECT_FLOAT_EQ(blur.blurAMount, 0.0f);
    // This value is global, not part of the scene, so the test first makes sure that it starts
    // from rest.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(kSeeThrough), 0.0f);
    double started = scene.game().runtime().clock().time;
    effects.ThiefVisionEffect();

    struct Sample {
        double at;
        float value;
        float blur;
    };
    std::vector<Sample> samples;
    // These 155 frames have to run past the end of the hold; otherwise the samples would all still
    // read 1 and the ASSERT on firstFade would fail.
    for (int frame = 0; frame < 31 * 5; ++frame) {
        scene.game().Frames(1);
        samples.push_back({scene.game().runtime().clock().time - started, Shader::GetGlobalFloat(kSeeThrough), blur.blurAMount});
    }
    size_t firstFade = 0;
    while (firstFade < samples.size() && samples[firstFade].value == 1.0f) ++firstFade;
    ASSERT_LT(firstFade, samples.size());
    for (size_t i = 0; i < firstFade; ++i) EXPECT_FLOAT_EQ(samples[i].blur, EffectsManager::kThiefVisionBlur) << i;
    EXPECT_NEAR(samples[firstFade].at, EffectsManager::kThiefVisionTime, 0.05);
    // From its resting 0 the value falls below zero at once; the blur runs out within a frame.
    EXPECT_LE(samples[firstFade].value, 0.0f);
    EXPECT_GT(samples[firstFade].value, -0.1f);
    // The first two samples of the fade are left out to let the values settle. From then on
    // EXPECT_EQ wants exactly 0, where EXPECT_FLOAT_EQ would let a tiny remainder pass.
    for (size_t i = firstFade + 2; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].value, 0.0f) << i;
        EXPECT_EQ(samples[i].blur, 0.0f) << i;
    }
}

TEST(EffectsTest, AThiefVisionCalledAgainEndsWithTheEarliestWait) {
    EffectsScenario scene;
    EffectsManager& effects = scene.effects();
    double started = scene.game().runtime().clock().time;
    effects.ThiefVisionEffect();
    // RunUntil takes a point on the unscaled clock, so the wait is added to its current time; the
    // hold itself is measured on clock().time.
    scene.game().RunUntil(scene.game().runtime().clock().unscaledTime + 2.0);
    effects.ThiefVisionEffect();
    EXPECT_FLOAT_EQ(effects.radialBlur->blurAMount, EffectsManager::kThiefVisionBlur);
    while (Shader::GetGlobalFloat(kSeeThrough) == 1.0f) scene.game().Frames(1);
    // Measured from the first call: the second one, about 2 seconds later, does not extend the
    // hold.
    EXPECT_NEAR(scene.game().runtime().clock().time - started, EffectsManager::kThiefVisionTime, 0.05);
    scene.game().Frames(2);
    EXPECT_EQ(Shader::GetGlobalFloat(kSeeThrough), 0.0f);
    EXPECT_EQ(effects.radialBlur->blurAMount, 0.0f);
    // With a hold of about 4 seconds the second call's wait ends near 6, and this runs on to about
    // 7, so its fade has had its turn.
    scene.game().RunUntil(scene.game().runtime().clock().unscaledTime + 3.0);
    EXPECT_EQ(Shader::GetGlobalFloat(kSeeThrough), 0.0f) << "the later call's fade finds nothing left";
}

}  // namespace hb::test
