/*
 * Registers the player's tuning type and binds its speeds, ground check distance and collider
 * values to data keys.
 */
#include "controller/ControllerStats.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(ControllerStats);

void ControllerStats::Describe(TypeBuilder<ControllerStats>& type) {
    // Keys must match the asset files letter for letter, including the spelling of normalColHieght
    // and crouchColHieght.
    type.Field("moveSpeed", &ControllerStats::moveSpeed)
        .Field("sprintSpeed", &ControllerStats::sprintSpeed)
        .Field("crouchSpeed", &ControllerStats::crouchSpeed)
        .Field("aimSpeed", &ControllerStats::aimSpeed)
        .Field("rotateSpeed", &ControllerStats::rotateSpeed)
        .Field("groundCheckDistance", &ControllerStats::groundCheckDistance)
        .Field("normalColHieght", &ControllerStats::normalColHieght)
        .Field("crouchColHieght", &ControllerStats::crouchColHieght);
}

}  // namespace hb
