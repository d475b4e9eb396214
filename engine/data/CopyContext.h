#pragma once

#include <unordered_map>

namespace hb {

class Object;

// Maps each object of a copied hierarchy to its copy, so that references inside the copy
// point into the copy while references to outside objects are kept as they are.
class CopyContext {
public:
    void Map(const Object* source, Object* copy) { copies_[source] = copy; }
    Object* Find(const Object* source) const {
        auto it = copies_.find(source);
        return it == copies_.end() ? nullptr : it->second;
    }
    template <class T>
    T* Remap(T* source) const;

private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace hb
