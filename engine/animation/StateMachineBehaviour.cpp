/*
 * Copies a behaviour through its type description, so that derived types need no clone code of
 * their own.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include "engine/data/CopyContext.h"
#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(StateMachineBehaviour);

std::shared_ptr<StateMachineBehaviour> StateMachineBehaviour::Clone() const {
    const TypeInfo& type = Type();
    // An abstract type cannot be instantiated, so the caller gets null.
    if (type.IsAbstract()) return nullptr;
    std::shared_ptr<Asset> copy(static_cast<Asset*>(type.create()));
    CopyContext context;
    type.CopyFields(Holder<StateMachineBehaviour>::To(this), copy.get(), context);
    return std::dynamic_pointer_cast<StateMachineBehaviour>(copy);
}

}  // namespace hb
