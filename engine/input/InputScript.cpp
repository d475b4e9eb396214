/*
 * Turns the text of an input script into a time-ordered list of events, or into one error message
 * for the first line that does not fit. Load reads the file and passes its text to Parse, which
 * splits each line into words and checks the time. Key holds, taps and clicks are then offered to
 * ParseKeyOrPointerLine; lines it declines go on to the axis, press, release and key cases. A bad
 * line ends the parse, and no partial script is returned.
 */
#include "engine/input/InputScript.h"

#include "engine/data/NumberText.h"
#include "engine/files/Files.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputNames.h"
#include "engine/input/ScriptWords.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

namespace hb {

namespace {

std::string ButtonNames() {
    std::vector<std::string> names;
    for (std::string_view name : InputNames::Buttons()) names.push_back(fmt::format("\"{}\"", name));
    return fmt::format("{}", fmt::join(names, ", "));
}

std::string AxisNames() {
    std::vector<std::string> names;
    for (const InputNames::Axis& axis : InputNames::Axes()) names.push_back(fmt::format("\"{}\"", axis.name));
    return fmt::format("{}", fmt::join(names, ", "));
}

// The line kinds that hold keys and touch the user interface. Returns false when `kind` is none
// of them; otherwise fills `event`, or sets `problem` when the line does not fit.
bool ParseKeyOrPointerLine(const std::string& kind, const std::vector<std::string>& words, InputScript::Event& event,
                           std::string& problem);

// Serves both keydown and keyup, so words[1] puts the one actually written into the message. Even
// a wrong line returns true, since its kind was recognised; only problem tells success from
// failure.
bool ParseKeyHoldLine(const std::vector<std::string>& words, InputScript::Event& event, std::string& problem) {
    if (words.size() != 3) {
        problem = fmt::format("expected: <time> {} <key>", words[1]);
        return true;
    }
    event.name = words[2];
    if (!KeyCodeFromName(event.name)) problem = fmt::format("unknown key \"{}\" (expected E, R or Escape)", event.name);
    return true;
}

bool ParseTapLine(const std::vector<std::string>& words, InputScript::Event& event, std::string& problem) {
    if (words.size() != 4 || !ParseNumber(words[2], event.x) || !ParseNumber(words[3], event.y)) {
        problem = "expected: <time> tap <x> <y> (screen pixels from the bottom-left corner)";
        return true;
    }
    // Zero is the first pixel and passes. Only the left and bottom edges are tested, as no screen
    // size is known here.
    if (event.x < 0.0f || event.y < 0.0f) problem = fmt::format("tap at ({}, {}) is off the screen", event.x, event.y);
    return true;
}

bool ParseClickLine(const std::vector<std::string>& words, InputScript::Event& event, std::string& problem) {
    if (words.size() != 3 || words[2].empty()) {
        problem = "expected: <time> click \"<object path of a control>\"";
        return true;
    }
    event.name = words[2];
    if (event.name.find('"') != std::string::npos) problem = kQuoteInName;
    return true;
}

// Each branch sets the kind before its helper fills in the rest. On false the event is untouched,
// so Parse can go on filling the same one.
bool ParseKeyOrPointerLine(const std::string& kind, const std::vector<std::string>& words, InputScript::Event& event,
                           std::string& problem) {
    using Kind = InputScript::Kind;
    if (kind == "keydown") {
        event.kind = Kind::KeyHold;
        return ParseKeyHoldLine(words, event, problem);
    }
    if (kind == "keyup") {
        event.kind = Kind::KeyRelease;
        return ParseKeyHoldLine(words, event, problem);
    }
    if (kind == "tap") {
        event.kind = Kind::Tap;
        return ParseTapLine(words, event, problem);
    }
    if (kind == "click") {
        event.kind = Kind::Click;
        return ParseClickLine(words, event, problem);
    }
    return false;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    // On failure ReadAll has already put the file name and the reason in error, so nothing is
    // added.
    std::optional<std::string> text = Files::ReadAll(file, error, kMaxBytes);
    if (!text) return std::nullopt;
    return Parse(*text, file.string(), error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& fileName,
                                              std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Captures number by reference, so the message carries the line being read at the time of
    // failure, as in "run.txt:3: too many words".
    auto fail = [&](const std::string& what) {
        error = fmt::format("{}:{}: {}", fileName, number, what);
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::string problem;
        auto words = ScriptWords(line, problem);
        if (!words) return fail(problem);
        // Lines without words are skipped only after being counted, so later line numbers still
        // match the file. Past this point the first word exists.
        if (words->empty()) continue;
        Event event;
        event.line = number;
        if (!ParseNumber((*words)[0], event.time) || event.time < 0.0)
            return fail(fmt::format("expected a time in seconds, got \"{}\"", (*words)[0]));
        // Equal times are accepted and keep their file order: 1.0 after 1.0 passes, 0.5 after 1.0
        // fails.
        if (!script.events.empty() && event.time < script.events.back().time)
            return fail("events must be in time order");
        // Tried first because these kinds have their own word counts and messages: "2 tap 10" gets
        // the tap usage, while "2 axis" falls through to the general one below.
        if (words->size() >= 2) {
            std::string lineProblem;
            if (ParseKeyOrPointerLine((*words)[1], *words, event, lineProblem)) {
                if (!lineProblem.empty()) return fail(lineProblem);
                script.events.push_back(std::move(event));
                continue;
            }
        }
        if (words->size() < 3) return fail("expected: <time> axis|press|release|key <name> [value]");
        const std::string& kind = (*words)[1];
        event.name = (*words)[2];
        size_t expectedWords = 3;
        if (kind == "axis") {
            event.kind = Kind::Axis;
            expectedWords = 4;
            std::optional<InputNames::Axis> axis = InputNames::FindAxis(event.name);
            if (!axis) return fail(fmt::format("unknown axis \"{}\" (expected {})", event.name, AxisNames()));
            if (words->size() < 4 || !ParseNumber((*words)[3], event.value))
                return fail(fmt::format("axis \"{}\" needs a numeric value", event.name));
            // The limit itself is allowed and depends on the axis: 1.5 is refused for "Horizontal"
            // (limit 1) but accepted for "Mouse X" (limit 180).
            if (std::fabs(event.value) > axis->limit)
                return fail(fmt::format("axis \"{}\" value {} is outside -{} to {}", event.name, (*words)[3],
                                        axis->limit, axis->limit));
        } else if (kind == "press" || kind == "release") {
            event.kind = kind == "press" ? Kind::Press : Kind::Release;
            if (!InputNames::IsButton(event.name))
                return fail(fmt::format("unknown button \"{}\" (expected {})", event.name,
                                        ButtonNames()));
        } else if (kind == "key") {
            event.kind = Kind::Key;
            if (!KeyCodeFromName(event.name))
                return fail(fmt::format("unknown key \"{}\" (expected E, R or Escape)", event.name));
        } else {
            return fail(fmt::format("unknown event kind \"{}\"", kind));
        }
        // Too few words were caught above, so a mismatch here means extra ones: "1 press Jump now"
        // has four where three are expected.
        if (words->size() != expectedWords) return fail("too many words");
        script.events.push_back(std::move(event));
    }
    return script;
}

}  // namespace hb
