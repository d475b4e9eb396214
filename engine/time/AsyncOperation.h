#pragma once

namespace hb {

// A scene load spread over several frames. Progress rises from 0 while the file is read, parsed
// and built, and reaches 1 when the new scene replaces the old one at the end of a frame.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }

private:
    friend class Runtime;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
};

}  // namespace hb
