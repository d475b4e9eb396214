#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hb {

class Component;
class GameObject;

// One problem with how a component is wired in its scene: a reference left empty, a value that
// cannot work, a child the component needs and does not find.
struct WiringProblem {
    std::string file;        // the scene file the component was loaded from
    std::string objectPath;  // "Guards/Guard01"
    std::string component;   // the component's type name
    std::string field;       // the field or child concerned
    std::string message;

    // "<file>: <object path>: <Component>.<field>: <message>"
    std::string Describe() const;
};

// Collects what components report from Component::Validate. A level that is wired wrong shows up
// at load time with the file, the object and the field, instead of as a guard that stands still.
class WiringCheck {
public:
    // What is being checked: a scene, or a template's prototype. A template leaves empty what
    // the scene that places it fills in (a guard's route), so components skip those there.
    enum class Subject { Scene, Template };

    explicit WiringCheck(std::string file, Subject subject = Subject::Scene);

    bool checkingTemplate() const { return subject_ == Subject::Template; }

    // Validates every component of the objects and their descendants.
    void CheckHierarchy(const GameObject& root);

    // Called from Component::Validate.
    void Missing(std::string_view field);
    void Problem(std::string_view field, std::string message);

    const std::vector<WiringProblem>& problems() const { return problems_; }

    // Writes each problem as an error line of the log.
    void LogProblems() const;

private:
    void CheckComponent(const Component& component);

    std::string file_;
    Subject subject_;
    const Component* current_ = nullptr;
    std::vector<WiringProblem> problems_;
};

}  // namespace hb
