#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Described.h"

namespace hb {

template <class T>
class TypeBuilder;

// The player's tuning values: {"type": "ControllerStats", ...}. Read-only at run time.
class ControllerStats : public Asset {
    HB_TYPE(ControllerStats, void)

public:
    static void Describe(TypeBuilder<ControllerStats>& type);

    float moveSpeed = 4.0f;
    float sprintSpeed = 6.0f;
    float crouchSpeed = 2.0f;
    float aimSpeed = 2.0f;
    float rotateSpeed = 8.0f;  // fraction per second of the remaining turn
    float groundCheckDistance = 0.0f;
    float normalColHieght = 0.0f;
    float crouchColHieght = 0.0f;
};

}  // namespace hb
