#pragma once
#include <utility>

// Gives a variable another value for the length of a scope and its previous
// value back afterwards, however the scope is left, so that a failure half
// way cannot leave the temporary value behind.
template <typename T>
class TScopedValue {
 public:
  TScopedValue(T& variable, T value) : variable_(variable), previous_(std::exchange(variable, std::move(value))) {}
  ~TScopedValue() { variable_ = std::move(previous_); }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

 private:
  T& variable_;
  T previous_;
};
