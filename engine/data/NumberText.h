#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace hb {

// Reads a whole word as a finite number, the way std::from_chars reads one: no leading space or
// '+', no hexadecimal prefix, nothing left over. The web build's C++ library reads only whole
// numbers with from_chars; its decimals go through strtod under the same rules.
template <class Number>
bool ParseNumber(std::string_view word, Number& out) {
#ifndef __cpp_lib_to_chars
    if constexpr (std::is_floating_point_v<Number>) {
        if (word.empty() || word.front() == '+' || std::isspace(static_cast<unsigned char>(word.front())) ||
            word.find_first_of("xX") != std::string_view::npos)
            return false;
        std::string text(word);
        char* stop = nullptr;
        double value = std::strtod(text.c_str(), &stop);
        if (stop != text.c_str() + text.size() || !std::isfinite(value)) return false;
        out = static_cast<Number>(value);
        return std::isfinite(static_cast<double>(out));
    } else
#endif
    {
        const char* end = word.data() + word.size();
        auto result = std::from_chars(word.data(), end, out);
        return result.ec == std::errc() && result.ptr == end && std::isfinite(static_cast<double>(out));
    }
}

}  // namespace hb
