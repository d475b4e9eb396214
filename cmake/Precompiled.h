// The library headers that nearly every file of ours reads, precompiled once (cmake/Precompiled.cmake).
// Marked as a system header so that these libraries keep their own warnings to themselves, as
// they do when included the ordinary way.
#pragma once
#pragma GCC system_header

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <nlohmann/json.hpp>

#include <fmt/format.h>
