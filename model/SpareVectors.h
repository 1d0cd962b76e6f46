#pragma once
// Internal to the model: the vectors a quadrature fills for one solve, kept on the thread for
// the next quadrature of its kind. A solve builds one per call, and its pages, fresh from the
// system each time, would cost more than the integrals themselves (some 170 KB for a
// 1000-point curve). A quadrature that finds the spare taken (two at once on one thread) simply
// allocates its own.
#include <cstddef>
#include <tuple>
#include <vector>

namespace lumivar {

// Vectors of more elements than this (curves of some 100 000 points) go back to the system.
constexpr std::size_t LargestSpareVector = 500000;

template <class... Element>
class SpareVectors {
 public:
  // Swaps the thread's spare vectors into `vectors` (empty ones while they are taken).
  static void Take(std::vector<Element>&... vectors) {
    std::apply([&](auto&... spare) { (spare.swap(vectors), ...); }, Spare());
  }
  // Keeps `vectors`, emptied, as the thread's spare when the first can hold more than the
  // spare's first and not more than LargestSpareVector.
  static void GiveBack(std::vector<Element>&... vectors) {
    const std::size_t capacity = std::get<0>(std::tie(vectors...)).capacity();
    if (capacity > LargestSpareVector || capacity <= std::get<0>(Spare()).capacity()) return;
    (vectors.clear(), ...);
    Take(vectors...);
  }

 private:
  static std::tuple<std::vector<Element>...>& Spare() {
    thread_local std::tuple<std::vector<Element>...> spare;
    return spare;
  }
};

}  // namespace lumivar
