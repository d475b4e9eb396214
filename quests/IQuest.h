#pragma once

namespace hb {

// Marks a quest type; it has no operations and nothing implements it yet.
class IQuest {
public:
    virtual ~IQuest() = default;
};

}  // namespace hb
