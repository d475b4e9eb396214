#include "engine/render.h"
#include "engine/scene.h"
#include "tests/render/GlTestWindow.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hb::test {
namespace {

// A guard and a burglar side by side, facing the camera in the rest pose, on a pale floor.
class CharacterRenderTest : public GlTestWindow {
protected:
    void SetUp() override {
        GlTestWindow::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(runtime->LoadSceneNow(Fixture("render/Characters.json").string()));
        runtime->FixedRateFrame();
    }

    Vec3 Bone(const char* character, const char* bone) const {
        const Transform* found = FindBelow(runtime->scene().Find(character)->transform(), bone);
        return found ? found->position() : Vec3(0.0f);
    }

    // Where a point of the world is drawn, in pixels from the top-left.
    glm::ivec2 OnScreen(const Vec3& world) const {
        Mat4 viewProjection = RenderQueue::ViewProjection(*Camera::main(), static_cast<float>(kWidth) / kHeight);
        Vec4 clip = viewProjection * Vec4(world, 1.0f);
        Vec2 ndc = Vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
    }

    // The mean colour of the 5 x 5 pixels around a point of the world.
    static Vec3 Around(const Screenshot& shot, glm::ivec2 at) {
        Vec3 sum(0.0f);
        for (int y = at.y - 2; y <= at.y + 2; ++y)
            for (int x = at.x - 2; x <= at.x + 2; ++x) {
                const uint8_t* p = &shot.pixels[(static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 4];
                sum += Vec3(p[0], p[1], p[2]) / 255.0f;
            }
        return sum / 25.0f;
    }

private:
    static const Transform* FindBelow(const Transform& from, std::string_view name) {
        for (const Transform* child : from.children()) {
            if (child->gameObject().name == name) return child;
            if (const Transform* found = FindBelow(*child, name)) return found;
        }
        return nullptr;
    }
};

TEST_F(CharacterRenderTest, EachCharacterWearsItsOwnColoursAndShowsItsFace) {
    Screenshot shot = Render();
    Vec3 guardShirt = Around(shot, OnScreen(Bone("Guard", "Chest") + Vec3(0.0f, 0.05f, -0.12f)));
    Vec3 burglarShirt = Around(shot, OnScreen(Bone("Burglar", "Chest") + Vec3(0.0f, 0.05f, -0.12f)));
    // The sunlit cheek, clear of the eyes, nose and mouth, on the side towards the camera.
    Vec3 face = Around(shot, OnScreen(Bone("Burglar", "Head") + Vec3(-0.05f, 0.075f, -0.09f)));
    EXPECT_GT(guardShirt.z, guardShirt.x + 0.1f) << "the guard's blue uniform";
    EXPECT_LT(glm::length(burglarShirt), 0.35f) << "the burglar's dark jumper";
    EXPECT_GT(face.x, 1.25f * face.z) << "skin";
    EXPECT_GT(face.x, burglarShirt.x + 0.2f);
}

TEST_F(CharacterRenderTest, BodiesCastShadowsOnTheFloor) {
    const Light* sun = runtime->scene().Find("Sun")->GetComponent<Light>();
    Vec3 toward = sun->transform().forward();
    // Where the sun's ray past the guard's chest meets the floor.
    Vec3 chest = Bone("Guard", "Chest");
    Vec3 shadow = chest + toward * (-chest.y / toward.y);
    Screenshot lit = Render();
    runtime->scene().Find("Guard")->GetComponent<RigRenderer>()->SetEnabled(false);
    Screenshot without = Render();
    glm::ivec2 at = OnScreen(shadow);
    ASSERT_TRUE(at.x > 2 && at.x < kWidth - 3 && at.y > 2 && at.y < kHeight - 3) << "the shadow is in view";
    EXPECT_LT(glm::length(Around(lit, at)), 0.8f * glm::length(Around(without, at)));
}

TEST_F(CharacterRenderTest, AGuardBehindAWallShowsThroughInTheThiefVision) {
    GameObject& wall = runtime->scene().CreateObject("Wall");
    wall.transform().SetPosition(Vec3(0.9f, 1.0f, -1.0f));
    wall.AddComponent<MeshRenderer>()->size = Vec3(1.2f, 2.4f, 0.2f);
    glm::ivec2 chest = OnScreen(Bone("Guard", "Chest"));
    Shader::SetGlobalFloat("SeeThroughVal", 0.0f);
    Vec3 hidden = Around(Render(), chest);
    Shader::SetGlobalFloat("SeeThroughVal", 1.0f);
    Vec3 shown = Around(Render(), chest);
    // The guard's tint is orange (red above blue); the plain wall is grey.
    EXPECT_LT(std::abs(hidden.x - hidden.z), 0.05f) << "only the wall shows";
    EXPECT_GT(shown.x, shown.z + 0.2f);
}

}  // namespace
}  // namespace hb::test
