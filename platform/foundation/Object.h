#pragma once

namespace platform::foundation {

// Base of objects that travel through type-erased channels (notification objects),
// so that receivers can recover their type with std::dynamic_pointer_cast.
class Object {
 public:
  virtual ~Object() = default;
};

}  // namespace platform::foundation
