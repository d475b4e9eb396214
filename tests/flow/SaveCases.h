#pragma once

#include "flow/GameData.h"

#include <string>
#include <vector>

namespace hb::test {

// The records that the tests exchange with the peer; each has a twin of the same name in
// tests/fixtures/save/SavePeer.cs.
struct SaveCase {
    std::string name;
    GameData data;
    // Whether our file must equal the peer's byte for byte. Not when the peer holds equal names
    // as distinct string objects (we write each text once), nor for its null levels array (we
    // have an empty table instead).
    bool sameBytes = true;
};

std::vector<SaveCase> SaveCases();
GameData SaveCaseData(const std::string& name);

}  // namespace hb::test
