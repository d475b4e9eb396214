#include "tests/bot/CarelessPlayer.h"

#include <fmt/format.h>

namespace hb::test {

double CarelessPlayer::Uniform(double low, double high) {
    return low + (high - low) * (static_cast<double>(random_()) / 4294967296.0);
}

int CarelessPlayer::Pick(int count) { return static_cast<int>(random_() % static_cast<uint32_t>(count)); }

// One thing done at `at`: the lines it takes, each a line of the script, and `lasts`, the seconds
// until the next. Look and wheel axes turn every frame while held, so each is let go a moment
// later; a walk may go on for a while, as a player heads somewhere.
std::string CarelessPlayer::Act(double at, double& lasts) {
    auto line = [](double time, const std::string& what) { return fmt::format("{:.2f} {}\n", time, what); };
    double moment = Uniform(0.05, 0.4);
    lasts = 0.5 + Uniform(0.0, 1.5);
    switch (Pick(10)) {
        case 0:
        case 1:
        case 2:
            if (Pick(3) == 0) lasts += Uniform(2.0, 8.0);
            return line(at, fmt::format("axis \"Horizontal\" {:.2f}", Uniform(-1.0, 1.0))) +
                   line(at, fmt::format("axis \"Vertical\" {:.2f}", Uniform(-1.0, 1.0)));
        case 3:
            return line(at, "axis \"Horizontal\" 0") + line(at, "axis \"Vertical\" 0");
        case 4:
            sprinting_ = !sprinting_;
            return line(at, sprinting_ ? "press \"Fire3\"" : "release \"Fire3\"");
        case 5:
            crouching_ = !crouching_;
            return line(at, crouching_ ? "press \"Jump\"" : "release \"Jump\"");
        case 6:
            return line(at, fmt::format("axis \"Mouse X\" {:.2f}", Uniform(-3.0, 3.0))) +
                   line(at, fmt::format("axis \"Mouse Y\" {:.2f}", Uniform(-1.0, 1.0))) +
                   line(at + moment, "axis \"Mouse X\" 0") + line(at + moment, "axis \"Mouse Y\" 0");
        case 7:
            aiming_ = !aiming_;
            return line(at, aiming_ ? "press \"Fire2\"" : "release \"Fire2\"") + line(at, "press \"Fire1\"") +
                   line(at + moment, "release \"Fire1\"");
        case 8:
            return line(at, Pick(4) == 0 ? "key R" : "key E");
        default:
            return line(at, fmt::format("axis \"Mouse ScrollWheel\" {}", Pick(2) == 0 ? 1 : -1)) +
                   line(at + 0.02, "axis \"Mouse ScrollWheel\" 0");
    }
}

std::string CarelessPlayer::Script(double seconds) {
    std::string script = fmt::format("# a careless player, {:.0f} s\n", seconds);
    // Every act is over before the next begins, so the script's times keep their order.
    double lasts = 0.0;
    for (double at = Uniform(0.0, 0.5); at < seconds - 1.0; at += lasts) script += Act(at, lasts);
    return script;
}

}  // namespace hb::test
