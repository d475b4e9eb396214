/*
 * Keeps the position in a data file and turns it into the pointer that error messages carry.
 * References wait here until the objects exist and are then resolved in the order they were
 * deferred.
 */
#include "engine/data/ReadContext.h"

#include "engine/scene/Scene.h"

#include <fmt/format.h>

namespace hb {

namespace {
// JSON pointer escaping (RFC 6901).
std::string Escape(const std::string& segment) {
    std::string escaped;
    // The key "a/b" becomes "a~1b", so its slash is not taken for a step down.
    for (char c : segment) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return escaped;
}
}  // namespace

std::string ReadContext::Pointer() const {
    std::string pointer;
    for (const std::string& segment : segments_) pointer += "/" + Escape(segment);
    return pointer.empty() ? "/" : pointer;
}

void ReadContext::Fail(std::string_view what) const { throw DataError(fmt::format("{}: {}: {}", file_, Pointer(), what)); }

void ReadContext::DeferReference(std::string path, Resolver resolver) {
    // The pointer is stored as text now, since the scopes that form it close before the loaders
    // resolve references.
    pending_.push_back({std::move(path), Pointer(), std::move(resolver)});
}

void ReadContext::ResolveReferences(Scene& scene) {
    for (PendingReference& reference : pending_) {
        GameObject* target = scene.Find(reference.path);
        std::string problem = target ? reference.resolver(*target)
                                     : fmt::format("no object at path \"{}\"", reference.path);
        // Uses the stored pointer, where Fail would report the current position.
        if (!problem.empty()) throw DataError(fmt::format("{}: {}: {}", file_, reference.pointer, problem));
    }
    pending_.clear();
}

}  // namespace hb
