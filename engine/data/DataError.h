#pragma once

#include <stdexcept>
#include <string>

namespace hb {

// A data file that does not fit. The message names the file, the JSON pointer and what was
// expected. Thrown only inside the loaders, which turn it into an error result.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace hb
