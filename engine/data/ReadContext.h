#pragma once

#include "engine/data/DataError.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

class AssetDatabase;
class GameObject;
class Scene;

// Where a reader stands in a data file: the file, the JSON pointer, the references still to
// resolve once every object of the file exists.
class ReadContext {
public:
    ReadContext(std::string file, AssetDatabase* assets) : file_(std::move(file)), assets_(assets) {}

    const std::string& File() const { return file_; }
    AssetDatabase* Assets() const { return assets_; }
    std::string Pointer() const;

    [[noreturn]] void Fail(std::string_view what) const;

    // Enters a member or an element of the current value for as long as it lives.
    class Scope {
    public:
        Scope(ReadContext& context, std::string segment) : context_(context) {
            context_.segments_.push_back(std::move(segment));
        }
        Scope(ReadContext& context, size_t index) : Scope(context, std::to_string(index)) {}
        ~Scope() { context_.segments_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& context_;
    };

    // A resolver receives the object the path names and returns an error text, or "" on success.
    using Resolver = std::function<std::string(GameObject& target)>;
    void DeferReference(std::string path, Resolver resolver);
    // Resolves every deferred reference by path among the objects of `scene`; fails on the first miss.
    void ResolveReferences(Scene& scene);
    bool HasPendingReferences() const { return !pending_.empty(); }

private:
    struct PendingReference {
        std::string path;
        std::string pointer;
        Resolver resolver;
    };

    std::string file_;
    AssetDatabase* assets_;
    std::vector<std::string> segments_;
    std::vector<PendingReference> pending_;
};

}  // namespace hb
