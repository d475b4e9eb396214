/*
 * Walks a hierarchy of game objects depth first, has each component validate itself, and gathers
 * the reported problems as text records. While a component validates, current_ points at it, so a
 * report names only the field and takes the object path and component type from there. Nothing
 * reaches the log until LogProblems is called.
 */
#include "engine/scene/WiringCheck.h"

#include "engine/data/TypeInfo.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

namespace hb {

std::string WiringProblem::Describe() const {
    return fmt::format("{}: {}: {}.{}: {}", file, objectPath, component, field, message);
}

WiringCheck::WiringCheck(std::string file, Subject subject) : file_(std::move(file)), subject_(subject) {}

void WiringCheck::CheckHierarchy(const GameObject& root) {
    for (const auto& component : root.components()) CheckComponent(*component);
    for (const Transform* child : root.transform().children()) CheckHierarchy(child->gameObject());
}

void WiringCheck::CheckComponent(const Component& component) {
    current_ = &component;
    component.Validate(*this);
    current_ = nullptr;
}

void WiringCheck::Missing(std::string_view field) { Problem(field, "is not set"); }

void WiringCheck::Problem(std::string_view field, std::string message) {
    WiringProblem problem;
    problem.file = file_;
    // A problem reported outside CheckComponent is still recorded, with the object path and
    // component left empty.
    if (current_) {
        problem.objectPath = current_->gameObject().PathInScene();
        problem.component = current_->Type().name;
    }
    problem.field = std::string(field);
    problem.message = std::move(message);
    problems_.push_back(std::move(problem));
}

void WiringCheck::LogProblems() const {
    for (const WiringProblem& problem : problems_) Log::Error(problem.Describe());
}

}  // namespace hb
