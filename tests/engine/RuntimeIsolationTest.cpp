// Runtimes side by side in one process (as tests make them) share no state: each draws its own
// random numbers, hears its own class-wide events, finds its own scene singletons and keeps its
// own layer table, whichever of them was made last.
#include "engine/events/ClassEvent.h"
#include "engine/math/Random.h"
#include "engine/scene.h"
#include "engine/scene/Layers.h"
#include "engine/time.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace hb::test {
namespace {

// Draws one number a frame, as game code does.
class DiceProbe : public Component {
    HB_TYPE(DiceProbe, Component)
public:
    std::vector<float> draws;
    void Update() override { draws.push_back(Random::value()); }
};
HB_REGISTER(DiceProbe);

// Raises a class-wide event every frame and counts what its runtime heard of it.
class ShoutProbe : public Component {
    HB_TYPE(ShoutProbe, Component)
public:
    static inline const ClassEvent<> OnShout;
    int heard = 0;
    void OnEnable() override { OnShout.Subscribe(this, [this] { ++heard; }); }
    void OnDisable() override { OnShout.Unsubscribe(this); }
    void Update() override { OnShout.Invoke(); }
};
HB_REGISTER(ShoutProbe);

// Reads the scene singleton and a layer rule from inside its runtime's frame.
class LookupProbe : public Component {
    HB_TYPE(LookupProbe, Component)
public:
    ShoutProbe* found = nullptr;
    bool ignoresThreeAgainstFour = false;
    void Update() override {
        found = CachedInstance<ShoutProbe>::Get();
        ignoresThreeAgainstFour = Layers::GetIgnoreLayerCollision(3, 4);
    }
};
HB_REGISTER(LookupProbe);

struct Game {
    explicit Game(uint64_t seed) : runtime(Options(seed)) {
        dice = runtime.scene().CreateObject("Dice").AddComponent<DiceProbe>();
    }
    static Runtime::Options Options(uint64_t seed) {
        Runtime::Options options = EngineFixtureOptions();
        options.seed = seed;
        return options;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.FixedRateFrame();
    }
    Runtime runtime;
    DiceProbe* dice;
};

std::vector<float> DrawsAlone(uint64_t seed, int frames) {
    Game game(seed);
    game.Frames(frames);
    return game.dice->draws;
}

TEST(RuntimeIsolationTest, TwoRuntimesWithTheirOwnSeedsDrawAsEachDoesAlone) {
    constexpr int kFrames = 12;
    std::vector<float> firstAlone = DrawsAlone(1, kFrames);
    std::vector<float> secondAlone = DrawsAlone(2, kFrames);
    ASSERT_EQ(firstAlone.size(), static_cast<size_t>(kFrames));
    EXPECT_NE(firstAlone, secondAlone) << "different seeds draw different numbers";

    auto first = std::make_unique<Game>(1);
    first->Frames(kFrames / 2);
    {
        // Made while the first runs, and run in between its frames.
        Game second(2);
        second.Frames(kFrames / 2);
        first->Frames(kFrames / 4);
        second.Frames(kFrames / 2);
        EXPECT_EQ(second.dice->draws, secondAlone);
    }
    first->Frames(kFrames - kFrames / 2 - kFrames / 4);
    EXPECT_EQ(first->dice->draws, firstAlone) << "the second runtime neither reseeded nor drew from the first's stream";
}

TEST(RuntimeIsolationTest, EventsSingletonsAndLayersOfOneRuntimeAreNotTheOthers) {
    Game first(1);
    ShoutProbe* firstShout = first.runtime.scene().CreateObject("Shout").AddComponent<ShoutProbe>();
    LookupProbe* firstLookup = first.runtime.scene().CreateObject("Lookup").AddComponent<LookupProbe>();
    first.runtime.layers().IgnoreLayerCollision(3, 4, true);
    first.Frames(1);

    Game second(1);
    LookupProbe* secondLookup = second.runtime.scene().CreateObject("Lookup").AddComponent<LookupProbe>();
    second.Frames(1);
    first.Frames(1);

    EXPECT_EQ(firstShout->heard, 2) << "its own shouts, one a frame";
    EXPECT_EQ(firstLookup->found, firstShout);
    EXPECT_TRUE(firstLookup->ignoresThreeAgainstFour);
    EXPECT_EQ(secondLookup->found, nullptr) << "the first runtime's singleton is not the second's";
    EXPECT_FALSE(secondLookup->ignoresThreeAgainstFour) << "the first runtime's layer rule is not the second's";

    ShoutProbe* secondShout = second.runtime.scene().CreateObject("Shout").AddComponent<ShoutProbe>();
    second.Frames(1);
    EXPECT_EQ(secondShout->heard, 1);
    EXPECT_EQ(firstShout->heard, 2) << "the second runtime's shout is not heard in the first";
    EXPECT_EQ(secondLookup->found, secondShout);
}

}  // namespace
}  // namespace hb::test
