#pragma once

#include <functional>
#include <string>

namespace hb {

enum class Platform { Desktop, Phone };

// The application: target frame rate and platform kind.
class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static Platform platform();
    static bool isMobilePlatform() { return platform() == Platform::Phone; }
    // Opens a web page in the system browser (window back end), or logs it when headless.
    static void OpenURL(const std::string& url);
    // The window back end opens pages in the system browser through this (per runtime).
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static void Quit();
};

}  // namespace hb
