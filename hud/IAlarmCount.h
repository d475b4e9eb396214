#pragma once

namespace hb {

// The level's alarm count as the HUD reads it; the level manager implements it and is found in
// the scene with the usual lookup (CachedInstance<IAlarmCount>).
class IAlarmCount {
public:
    virtual ~IAlarmCount() = default;

    virtual int AlaramCount() const = 0;

    // The alarms a level takes before it fails; the alarm line counts towards it.
    static constexpr int kAlarmLimit = 3;
};

}  // namespace hb
