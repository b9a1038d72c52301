#pragma once

#include <string>

namespace analytics {

/// The name of an HTTP status as the sender's messages write it ("InternalServerError"), or
/// its number when it has no name.
std::string HttpStatusName(long status);

}  // namespace analytics
