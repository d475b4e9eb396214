#pragma once

#include <bit>
#include <cstring>
#include <type_traits>

namespace hb {

// The same bits read as another type of the same size: std::bit_cast where the C++ library has
// it (the web build's does not yet).
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#ifdef __cpp_lib_bit_cast
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
#endif
}

}  // namespace hb
