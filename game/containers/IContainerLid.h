#pragma once

#include <functional>

namespace neatly {

// What a container asks of its lid: whether it is open, and to shut it (onClosed may be empty).
class IContainerLid {
 public:
  virtual ~IContainerLid() = default;
  // True while contents can go in.
  virtual bool IsOpen() const = 0;
  // Shuts the lid; onClosed runs once it is shut.
  virtual void Close(std::function<void()> onClosed) = 0;
};

}  // namespace neatly
