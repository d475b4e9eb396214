/*
 * Plays a small menu scene to check that the first vertical input puts the selection on an
 * element, that the pointer is hidden and locked, and that the input manager can be found while it
 * exists. RunFor counts from the present moment, so the durations in a test add up and have to be
 * read against the script's times.
 */
#include "controller/InputManager.h"
#include "controller/SelectOnInput.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/time/Runtime.h"
#include "tests/controller/PlayerScenario.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {


TEST(MenuInputTest, TheFirstVerticalInputSelectsTheElementAndReactivationArmsItAgain) {
    Runtime runtime(ScriptedOptions("0.5 axis Vertical -1\n0.6 axis Vertical 0\n1.5 axis Vertical 1\n"));
    ASSERT_TRUE(runtime.LoadSceneNow(Fixture("controller/scenes/Menu.json").string()));
    Scene& scene = runtime.scene();
    EventSystem& events = *scene.FindObjectOfType<EventSystem>();
    // The stops lie at 0.4, 0.7, 1.2 and 2.2 s. The input at 0.5 s falls between the first two and
    // the one at 1.5 s between the last two. Either direction selects: the first is -1, the second
    // 1.
    runtime.RunFor(0.4);
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    runtime.RunFor(0.3);
    EXPECT_EQ(events.currentSelectedGameObject(), scene.Find("Play"));

    events.SetSelectedGameObject(scene.Find("Quit"));
    runtime.RunFor(0.5);
    EXPECT_EQ(events.currentSelectedGameObject(), scene.Find("Quit"));
    // The menu goes off and on before the input at 1.5 s, which then moves the selection from Quit
    // back to Play.
    scene.Find("Menu")->SetActive(false);
    scene.Find("Menu")->SetActive(true);
    runtime.RunFor(1.0);
    EXPECT_EQ(events.currentSelectedGameObject(), scene.Find("Play"));
}

TEST(MenuInputTest, ThePointerIsHiddenAndLockedAndTheInputManagerIsFound) {
    Runtime runtime(ScriptedOptions(""));
    ASSERT_TRUE(runtime.LoadSceneNow(Fixture("controller/scenes/Menu.json").string()));
    runtime.RunFor(0.1);
    EXPECT_FALSE(Cursor::visible());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    ASSERT_NE(InputManager::Instance(), nullptr);
    EXPECT_EQ(InputManager::Instance()->currentInput, "pad");

    runtime.scene().Destroy(*runtime.scene().Find("Menu"));
    // Frames run after Destroy so that the object is gone when the manager is asked for.
    runtime.RunFor(0.1);
    CapturingLogSink log;
    EXPECT_EQ(InputManager::Instance(), nullptr);
    EXPECT_TRUE(log.ContainsError("There is no input manager in the scene"));
}

}  // namespace
}  // namespace hb::test
