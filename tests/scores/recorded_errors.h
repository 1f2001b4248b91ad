#pragma once

#include <string>
#include <vector>

namespace stakko::test {

// Messages of the exceptions that left an event handler, in order, as the
// application's error box would have shown them.
std::vector<std::string>& RecordedErrors();

}  // namespace stakko::test
