#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/data/ReadContext.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace hb {

class AssetDatabase;

// Reads an animator controller file (its parameters, layers, states, blend trees, transitions
// and behaviours); every failure names the file and the JSON pointer of the offending value. The
// asset database calls it for files of type "AnimatorController".
class AnimatorControllerReader {
public:
    static std::shared_ptr<AnimatorController> Read(const nlohmann::json& document, ReadContext& context, AssetDatabase& assets);
};

}  // namespace hb
