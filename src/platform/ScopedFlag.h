#pragma once
#include "platform/ScopedValue.h"

// Sets a flag for the length of a scope: the guards of the windows and
// controls against the change reports their own rebuilding raises, and of
// work that must not start again while it runs.
class TScopedFlag : public TScopedValue<bool> {
 public:
  explicit TScopedFlag(bool& flag) : TScopedValue(flag, true) {}
};
