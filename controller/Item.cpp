/*
 * Registers the item record and binds each of its six data members to the field name used in data.
 */
#include "controller/Item.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(Item);

void Item::Describe(TypeBuilder<Item>& type) {
    type.Field("itemID", &Item::itemID)
        .Field("itemImg", &Item::itemImg)
        .Field("type", &Item::type)
        .Field("stackable", &Item::stackable)
        .Field("amount", &Item::amount)
        .Field("maxAmount", &Item::maxAmount);
}

}  // namespace hb
