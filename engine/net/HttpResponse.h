#pragma once

#include <string>

namespace Quenbrook {

// ok means the transfer succeeded and the server answered 2xx; status is 0 when
// no answer arrived, and error says what went wrong whenever ok is false.
struct HttpResponse {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;
};

} // namespace Quenbrook
