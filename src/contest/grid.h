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

// Inline, as the passes over a whole log parse the grid of every record.
inline std::optional<Grid> Grid::Parse(std::string_view text) {
  if (text.size() != 4 && text.size() != 6) return std::nullopt;
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
  const int f1 = upper(text[0]) - 'A', f2 = upper(text[1]) - 'A';
  const int d1 = text[2] - '0', d2 = text[3] - '0';
  if (f1 < 0 || f1 > 17 || f2 < 0 || f2 > 17 || d1 < 0 || d1 > 9 || d2 < 0 || d2 > 9) {
    return std::nullopt;
  }
  Grid grid;
  grid.square_ = ((f1 * 18 + f2) * 10 + d1) * 10 + d2;
  if (text.size() == 6) {
    const int s1 = upper(text[4]) - 'A', s2 = upper(text[5]) - 'A';
    if (s1 < 0 || s1 > 23 || s2 < 0 || s2 > 23) return std::nullopt;
    grid.subsquare_ = s1 * 24 + s2;
  }
  return grid;
}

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
