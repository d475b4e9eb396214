// The save reader on arbitrary bytes. Beyond not crashing: a rejected file names a place inside
// it, and an accepted one writes back to a file that reads as the same record.
#include "flow/GameData.h"
#include "flow/NrbfReader.h"
#include "flow/NrbfWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hb::NrbfReader::Result read = hb::NrbfReader::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.data) {
        if (read.error.empty() || read.offset > size) __builtin_trap();
        return 0;
    }
    std::string error;
    std::optional<std::string> written = hb::NrbfWriter::Write(*read.data, error);
    if (!written) __builtin_trap();
    hb::NrbfReader::Result again = hb::NrbfReader::Read(*written);
    if (!again.data || !again.data->SameValues(*read.data)) __builtin_trap();
    return 0;
}
