#pragma once

#include <string>

namespace Quenbrook {

// A counter of the head-up display beside the diamonds (stars, hearts, ...), owned by the feature
// that keeps the value. The head draws a picture and the value, and redraws it on Refresh.
class IHeadCounter {
public:
    virtual ~IHeadCounter() = default;

    // The counter's scene name ("StarCounter").
    virtual std::string Name() const = 0;
    virtual std::string Picture() const = 0;
    virtual int Value() const = 0;
};

} // namespace Quenbrook
