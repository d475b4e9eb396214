#pragma once

#include "engine/data/Described.h"

#include <string>
#include <vector>

namespace hb {

template <class T>
class TypeBuilder;

// A short conversation: who speaks and what, in order.
struct Dialogue {
    HB_RECORD(Dialogue)

    static void Describe(TypeBuilder<Dialogue>& type);

    std::string name;
    std::vector<std::string> sentences;
};

}  // namespace hb
