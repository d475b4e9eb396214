// The lesson's explanation reads on a background of its own while it has words, and leaves no empty
// bar behind once the lesson is over.
#include "engine/scene/Scene.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestDataFolder.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

TEST(TextBackdropTest, TheLessonsBackgroundShowsOnlyWhileItsExplanationHasWords) {
    std::filesystem::path folder = UseFreshDataFolder("hb-text-backdrop");
    {
        Runtime runtime{Runtime::Options{}};
        ASSERT_TRUE(runtime.LoadSceneNow("House01Scene"));
        runtime.RunFor(0.5);
        Text* explanation = runtime.scene().Find("Quests/Level0/TutorialUi/Explanation")->GetComponent<Text>();
        Image* backdrop = runtime.scene().Find("Quests/Level0/TutorialUi/Backdrop")->GetComponent<Image>();
        ASSERT_TRUE(explanation->text.empty()) << "no lesson step has started in the scene alone";
        EXPECT_FALSE(backdrop->enabled());
        explanation->text = "Crouch to move quietly: C or the crouch button.";
        runtime.RunFor(0.1);
        EXPECT_TRUE(backdrop->enabled());
        explanation->text.clear();
        runtime.RunFor(0.1);
        EXPECT_FALSE(backdrop->enabled());
    }
    ReleaseDataFolder(folder);
}

}  // namespace
}  // namespace hb::test
