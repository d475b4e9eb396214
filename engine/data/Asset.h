#pragma once

#include <string>

namespace hb {

class TypeInfo;

// A shared data asset loaded from a file under assets/ and referred to by its file name.
// Assets are shared by every scene that names them and are read-only at run time unless a
// type says otherwise.
class Asset {
public:
    Asset() = default;
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    virtual const TypeInfo& Type() const = 0;

    // The file name it was loaded from, relative to the assets folder.
    std::string assetPath;
};

}  // namespace hb
