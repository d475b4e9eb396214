#pragma once

#include "engine/data/Codec.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace hb {

template <class T>
class TypeBuilder;

enum class itemType : int32_t { weapon = 0, other = 1 };

// One thing the player carries. Records are held by shared pointer and compared by identity:
// the pick-up's own record is what enters the inventory, so taking the same pick-up again finds
// the very record it already holds.
struct Item {
    HB_RECORD(Item)

    static void Describe(TypeBuilder<Item>& type);

    Item() = default;
    Item(std::string itemId, int32_t itemAmount) : itemID(std::move(itemId)), amount(itemAmount) {}
    Item(std::string itemId, std::shared_ptr<Sprite> icon) : itemID(std::move(itemId)), itemImg(std::move(icon)) {}
    Item(std::string itemId, std::shared_ptr<Sprite> icon, int32_t itemAmount)
        : itemID(std::move(itemId)), itemImg(std::move(icon)), amount(itemAmount) {}

    std::string itemID;
    std::shared_ptr<Sprite> itemImg;
    itemType type = itemType::weapon;
    bool stackable = false;
    int32_t amount = 0;
    int32_t maxAmount = 0;
};

// An item field in scene data is written as the record itself, or null for none. A copied
// template gets a record of its own, so each copy of a pick-up is a distinct item.
template <>
struct Codec<std::shared_ptr<Item>> {
    static void Read(const Json& value, std::shared_ptr<Item>& out, ReadContext& context) {
        out.reset();
        if (value.is_null()) return;
        auto item = std::make_shared<Item>();
        Codec<Item>::Read(value, *item, context);
        out = std::move(item);
    }
    static Json Write(const std::shared_ptr<Item>& value) { return value ? Codec<Item>::Write(*value) : Json(nullptr); }
    static void Copy(const std::shared_ptr<Item>& source, std::shared_ptr<Item>& destination, CopyContext& context) {
        destination.reset();
        if (!source) return;
        destination = std::make_shared<Item>();
        Codec<Item>::Copy(*source, *destination, context);
    }
};

}  // namespace hb

HB_ENUM_NAMES(hb::itemType, "weapon", "other");
