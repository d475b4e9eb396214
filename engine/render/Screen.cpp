/*
 * Reads and sets the current runtime's screen size; without a runtime, the getters return the
 * default size and SetSize does nothing.
 */
#include "engine/render/Screen.h"

#include "engine/time/Runtime.h"

#include <algorithm>

namespace hb {

int Screen::width() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->GetSystem<ScreenState>().width : kDefaultWidth;
}

int Screen::height() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->GetSystem<ScreenState>().height : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
    if (Runtime* runtime = Runtime::TryCurrent()) {
        ScreenState& state = runtime->GetSystem<ScreenState>();
        // At least one pixel, so that dividing by either size stays possible.
        state.width = std::max(width, 1);
        state.height = std::max(height, 1);
    }
}

}  // namespace hb
