/*
 * Reads and writes recorded sessions as text: a header, a line for each frame's time step with its
 * events below, and a closing line with the frame count and world hash. Parsing goes line by line
 * through ReplayParser, which gathers frame starts as it goes, passes the event lines to
 * InputScript::Parse and lastly checks each event's time against its frame. Write produces the
 * same layout from a Replay. Both sides find a frame's start by adding up the steps before it, so
 * they must keep doing it in the same way.
 */
#include "engine/input/Replay.h"

#include "engine/data/NumberText.h"
#include "engine/files/Files.h"
#include "engine/input/ScriptWords.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace hb {

namespace {

// Same as the scripted back end's: an event belongs to the frame whose start it is.
constexpr double kFrameStartTolerance = 1e-6;

bool IsHash(const std::string& word) {
    // Capital hex digits are refused.
    return word.size() == 16 && word.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Nothing is escaped, so a name that contains a quote would not read back as the same name.
std::string Quoted(const std::string& name) { return fmt::format("\"{}\"", name); }

std::string EventLine(const InputScript::Event& event) {
    // Seventeen significant digits bring a double back exactly, and the nine used for axis values
    // and points do the same for a float. Fewer could shift times and input on replay.
    std::string time = fmt::format("{:.17g}", event.time);
    switch (event.kind) {
        case InputScript::Kind::Axis: return fmt::format("{} axis {} {:.9g}", time, Quoted(event.name), event.value);
        case InputScript::Kind::Press: return fmt::format("{} press {}", time, Quoted(event.name));
        case InputScript::Kind::Release: return fmt::format("{} release {}", time, Quoted(event.name));
        case InputScript::Kind::Key: return fmt::format("{} key {}", time, event.name);
        case InputScript::Kind::KeyHold: return fmt::format("{} keydown {}", time, event.name);
        case InputScript::Kind::KeyRelease: return fmt::format("{} keyup {}", time, event.name);
        case InputScript::Kind::Tap: return fmt::format("{} tap {:.9g} {:.9g}", time, event.x, event.y);
        case InputScript::Kind::Click: return fmt::format("{} click {}", time, Quoted(event.name));
    }
    return time;
}

// Reads the replay's own lines; the event lines are left for the input-script reader, which
// sees the text with every other line blanked, so that its line numbers are the file's.
class ReplayParser {
public:
    explicit ReplayParser(const std::string& fileName) : fileName_(fileName) {}

    // Serves one text per parser: the counters and buffers are not reset, and the result is moved
    // out at the end.
    std::optional<Replay> Parse(const std::string& text, std::string& error) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            ++number_;
            std::string problem = ReadLine(line);
            if (!problem.empty()) return Fail(problem, error);
        }
        if (number_ == 0) return Fail("the file is empty", error);
        // A file that stops part-way, even neatly after a whole frame, is caught here because
        // ended_ is set only by a valid "end" line.
        if (!ended_) return Fail("the replay is cut short: there is no closing \"end\" line", error);
        std::optional<InputScript> script = InputScript::Parse(events_, fileName_, error);
        if (!script) return std::nullopt;
        replay_.script = std::move(*script);
        // This has to wait until the script is parsed, since the event times are known only then.
        if (std::string problem = CheckEventTimes(); !problem.empty()) return Fail(problem, error);
        return std::move(replay_);
    }

private:
    std::optional<Replay> Fail(const std::string& what, std::string& error) const {
        error = fmt::format("{}:{}: {}", fileName_, std::max(number_, 1), what);
        return std::nullopt;
    }

    std::string ReadLine(const std::string& line) {
        std::string problem;
        std::optional<std::vector<std::string>> words = ScriptWords(line, problem);
        // Comes before the check for badly formed words, so a first line that cannot be split gets
        // the "not a replay" message instead of a quoting error.
        if (number_ == 1) return ReadMagic(words);
        if (!words) return problem;
        // Tested before ended_, so empty lines may still follow the closing line.
        if (words->empty()) {
            events_ += '\n';
            return {};
        }
        if (ended_) return "nothing may follow the closing \"end\" line";
        const std::string& key = (*words)[0];
        if (key == "frame") return ReadFrame(*words);
        if (key == "end") return ReadEnd(*words);
        if (key == "version" || key == "scene" || key == "level" || key == "seed") {
            events_ += '\n';
            // The header closes at the first frame, since HeaderProblem has judged it by then.
            if (!replay_.steps.empty()) return fmt::format("\"{}\" belongs to the header, before the first frame", key);
            return ReadHeader(*words);
        }
        if (replay_.steps.empty()) return fmt::format("expected a header line or \"frame\", got \"{}\"", key);
        events_ += line;
        events_ += '\n';
        // The event belongs to the latest frame line. The entry for the nth event line goes in at
        // position n, which is how CheckEventTimes matches events to frames.
        eventFrames_.push_back(replay_.steps.size() - 1);
        return {};
    }

    std::string ReadMagic(const std::optional<std::vector<std::string>>& words) {
        events_ += '\n';
        int format = 0;
        if (!words || words->size() != 2 || (*words)[0] != Replay::kMagic || !ParseNumber((*words)[1], format))
            return fmt::format("not a replay: the first line must be \"{} {}\"", Replay::kMagic, Replay::kFormat);
        // A well-formed first line with another format number gets its own message, so it is not
        // taken for a file of another kind.
        if (format != Replay::kFormat)
            return fmt::format("replay format {} is not one this game reads (it reads {})", format, Replay::kFormat);
        return {};
    }

    std::string ReadHeader(const std::vector<std::string>& words) {
        const std::string& key = words[0];
        if (words.size() != 2) return fmt::format("expected: {} <value>", key);
        const std::string& value = words[1];
        // Write puts names between plain quotes, so one holding a quote could not be written back.
        if (value.find('"') != std::string::npos) return kQuoteInName;
        // A repeated header line replaces the value before it. An empty version passes here and is
        // refused by HeaderProblem at the first frame.
        if (key == "version") replay_.version = value;
        if (key == "scene") {
            if (value.empty()) return "the scene name is empty";
            replay_.scene = value;
        }
        if (key == "level") {
            int level = -1;
            if (!ParseNumber(value, level) || level < 0) return fmt::format("expected a level number, got \"{}\"", value);
            replay_.level = level;
        }
        if (key == "seed" && !ParseNumber(value, replay_.seed)) return fmt::format("expected a seed, got \"{}\"", value);
        return {};
    }

    // Checked at the first frame, or at the closing line of a replay that has none.
    std::string HeaderProblem() const {
        if (replay_.version.empty()) return "the header has no \"version\" line";
        // The session must start from exactly one of the two, a scene or a level; this and the
        // next test refuse neither and both.
        if (replay_.scene.empty() && !replay_.level) return "the header names no scene or level";
        if (replay_.scene.size() && replay_.level) return "the header names both a scene and a level";
        return {};
    }

    std::string ReadFrame(const std::vector<std::string>& words) {
        events_ += '\n';
        if (std::string problem = HeaderProblem(); !problem.empty()) return problem;
        double step = 0.0;
        // Written as !(step > 0.0) so that a step that is not a number is refused along with zero
        // and negative ones.
        if (words.size() != 2 || !ParseNumber(words[1], step) || !(step > 0.0) || step > Replay::kMaxStep)
            return fmt::format("expected: frame <seconds above 0, at most {}>", Replay::kMaxStep);
        // The start is taken before the step is added: steps of 0.02 and 0.03 give starts of 0 and
        // 0.02, and leave elapsed_ at 0.05 for a third frame.
        frameStarts_.push_back(elapsed_);
        elapsed_ += step;
        replay_.steps.push_back(step);
        return {};
    }

    std::string ReadEnd(const std::vector<std::string>& words) {
        events_ += '\n';
        if (std::string problem = HeaderProblem(); !problem.empty()) return problem;
        if (words.size() != 3 || !ParseNumber(words[1], replay_.endFrames) || !IsHash(words[2]))
            return "expected: end <frames> <world hash, 16 hex digits>";
        // Guards against frame lines lost or added in the middle of the file, which the presence
        // of an "end" line would not show.
        if (replay_.endFrames != static_cast<int>(replay_.steps.size()))
            return fmt::format("the closing line counts {} frames, the replay holds {}", replay_.endFrames,
                               replay_.steps.size());
        replay_.endHash = words[2];
        ended_ = true;
        return {};
    }

    std::string CheckEventTimes() {
        for (size_t i = 0; i < replay_.script.events.size(); ++i) {
            const InputScript::Event& event = replay_.script.events[i];
            // Relies on the script reader giving one event for each event line, in file order. The
            // index is in range because event lines ahead of the first frame were refused.
            double start = frameStarts_[eventFrames_[i]];
            if (std::fabs(event.time - start) > kFrameStartTolerance) {
                // Reading is over and number_ stands at the last line, so it is set back to the
                // event's own line for Fail to report.
                number_ = event.line;
                return fmt::format("the event at {} s is not at the start of its frame ({:.17g} s)", event.time, start);
            }
        }
        return {};
    }

    std::string fileName_;
    Replay replay_;
    // Gets one line for every line read without error, blank or an event, which keeps the two
    // numberings equal.
    std::string events_;
    std::vector<double> frameStarts_;
    std::vector<size_t> eventFrames_;  // for each event line, the frame it follows
    // The start time of the next frame to be read.
    double elapsed_ = 0.0;
    int number_ = 0;
    bool ended_ = false;
};

}  // namespace

std::optional<Replay> Replay::Load(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> text = Files::ReadAll(file, error, kMaxBytes);
    if (!text) return std::nullopt;
    return Parse(*text, file.string(), error);
}

std::optional<Replay> Replay::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    // Refused before any line is split, so the message names the real trouble instead of a garbled
    // first line.
    if (text.find('\0') != std::string::npos) {
        error = fmt::format("{}:1: not a replay: the file holds binary data", fileName);
        return std::nullopt;
    }
    return ReplayParser(fileName).Parse(text, error);
}

double Replay::ClampedStep(double seconds) {
    // The negated test also catches a value that is not a number, which would fail a plain "less
    // than" and slip through; it becomes kMinStep.
    if (!(seconds >= kMinStep)) return kMinStep;
    return std::min(seconds, kMaxStep);
}

std::string Replay::Write() const {
    std::string text = fmt::format("{} {}\nversion {}\n", kMagic, kFormat, Quoted(version));
    // A level takes precedence and the scene is then left out, because the reader refuses a header
    // with both.
    if (level) text += fmt::format("level {}\n", *level);
    else text += fmt::format("scene {}\n", Quoted(scene));
    text += fmt::format("seed {}\n", seed);
    size_t next = 0;
    double start = 0.0;
    for (double step : steps) {
        text += fmt::format("frame {:.17g}\n", step);
        // Takes the events due by this frame's start, in list order, so they must be sorted by
        // time. With starts of 0 and 0.02, an event at 0.02 is passed over under the first frame
        // and written under the second.
        while (next < script.events.size() && script.events[next].time <= start + kFrameStartTolerance)
            text += EventLine(script.events[next++]) + "\n";
        start += step;
    }
    // The count is written as stored, so endFrames must equal the number of steps for the text to
    // be read back.
    text += fmt::format("end {} {}\n", endFrames, endHash);
    return text;
}

}  // namespace hb
