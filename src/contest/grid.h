#ifndef TOVRIN_CONTEST_GRID_H_
#define TOVRIN_CONTEST_GRID_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin {

// A Maidenhead grid square (AA00 to RR99), perhaps with its subsquare (aa to xx).
class Grid {
 public:
  // The grid a text names, in either case, or nullopt: 4 characters or 6, nothing else.
  static std::optional<Grid> Parse(std::string_view text);

  // Field and square in upper case, subsquare in lower case: "FN31pr".
  std::string Text() const;
  // The 4-character square, as a number below kSquareCount: the grid that counts as a multiplier.
  int Square() const { return square_; }
  bool HasSubsquare() const { return subsquare_ >= 0; }

  // The centre of the square or subsquare, in degrees (north and east positive).
  double Latitude() const;
  double Longitude() const;

  static constexpr int kSquareCount = 18 * 18 * 10 * 10;
  // A number from 0 for the square with its subsquare, different for every grid.
  int Id() const { return square_ * 577 + subsquare_ + 1; }

 private:
  int square_ = 0;      // field letters and square digits
  int subsquare_ = -1;  // 0 to 575, or -1
};

// Great circle between the centres of two grids, Earth radius 6371 km, rounded to whole km.
long DistanceKm(const Grid& from, const Grid& to);
// The initial bearing from `from` to `to`, in whole degrees 0 to 359 (0 when they coincide).
int BearingDegrees(const Grid& from, const Grid& to);

// DistanceKm from one grid, remembered for the grids met again: a contest log works the same
// few hundred grids over and over.
class DistancesFrom {
 public:
  explicit DistancesFrom(const Grid& origin);
  long Km(const Grid& to);

 private:
  static constexpr std::size_t kSlots = 4096;
  Grid origin_;
  std::vector<int> squares_;       // the distance to each square's centre; -1: not yet known
  std::array<int, kSlots> ids_{};  // subsquares: Id + 1 of the grid in each slot; 0: none
  std::array<long, kSlots> km_{};
};

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_GRID_H_
