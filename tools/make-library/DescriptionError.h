#pragma once

#include <stdexcept>
#include <string>

namespace orvane::tools {

// A library description that cannot be written as asked. The message names the entry
// ("songs[2] \"Rock/a.mp3\": \"rating\" must be a whole number from 0 to 5").
class DescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvane::tools
