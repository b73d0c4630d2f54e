// The one seeded random generator (--seed), so runs replay exactly.
#pragma once
#include <cstdint>
#include <random>

namespace dw {

class Random {
 public:
  static void Seed(uint32_t seed) { Engine().seed(seed); }
  // Integer in [min, max): the maximum is excluded. Returns min when the range is empty.
  static int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
  }
  // Number in [min, max]: both ends included.
  static float Range(float min, float max) {
    if (max <= min) return min;
    float t = static_cast<float>(Engine()() - std::mt19937::min()) /
              static_cast<float>(std::mt19937::max() - std::mt19937::min());
    return min + (max - min) * t;
  }
  static void ResetStatics() { Seed(1); }

 private:
  static std::mt19937& Engine() {
    static std::mt19937 gen(1);
    return gen;
  }
};

}  // namespace dw
