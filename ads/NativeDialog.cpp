/*
 * Writes the dialog's texts and address to the log, opening nothing.
 */
#include "ads/NativeDialog.h"

#include "engine/log/Log.h"

namespace hb {

void NativeDialog::init() const {
    Log::Info("Native dialog: \"{}\": \"{}\" [{}] [{}] -> {}", title, message, yesButton, noButton, urlString);
}

}  // namespace hb
