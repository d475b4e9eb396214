#pragma once

#include "tutorial/Tutorial.h"

#include <string>
#include <vector>

namespace hb {

// Done once every input named in keys has been pressed or released, one name per frame; a
// press of the key `key` (by name: "E", "R", "Escape") takes off the first name left.
class KeyTutorial : public Tutorial {
    HB_TYPE(KeyTutorial, Tutorial)

public:
    static void Describe(TypeBuilder<KeyTutorial>& type);

    std::vector<std::string> keys;
    std::string key;
    // Read and written by nothing; kept empty and constant so that it holds no state.
    static inline const std::string currentInput;

    void InitTutorial() override;
    void CheckIfHappening() override;
    void Validate(WiringCheck& check) const override;

private:
    bool UsedThisFrame(const std::string& input) const;
};

}  // namespace hb
