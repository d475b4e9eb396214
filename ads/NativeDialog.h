#pragma once

#include <string>

namespace hb {

// A question for the platform's own dialog box, with an address to open on "yes". There is no
// native dialog on the desktop, so it is written to the log.
struct NativeDialog {
    std::string title;
    std::string message;
    std::string yesButton = "Yes";
    std::string noButton = "No";
    std::string urlString;

    void init() const;
};

}  // namespace hb
