/*
 * Reads one save file whole into memory, parses it and prints the record as indented JSON;
 * messages go to `err`, so `out` receives nothing but the JSON.
 */
#include "flow/SaveInfoCommand.h"

#include "flow/GameData.h"
#include "flow/NrbfReader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace hb {

int SaveInfoCommand::Run(std::span<char* const> arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() != 1) {
        err << "usage: housebreak save-info FILE\n";
        return 2;
    }
    std::string file = arguments[0];
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    // Inserting a buffer that yields no characters sets failbit, so an empty file is reported here
    // too.
    if (!stream || !(bytes << stream.rdbuf())) {
        err << file << ": cannot be read\n";
        return 1;
    }
    NrbfReader::Result read = NrbfReader::Read(bytes.str());
    if (!read.data) {
        err << file << ": " << read.error << "\n";
        return 1;
    }
    // The replace handler substitutes invalid UTF-8 where dump would otherwise throw.
    out << read.data->ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace hb
