#include "contest/grid.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace tovrin {
namespace {

constexpr double kEarthRadiusKm = 6371.0;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

std::string Grid::Text() const {
  std::string text;
  text.push_back(static_cast<char>('A' + square_ / 1800));
  text.push_back(static_cast<char>('A' + square_ / 100 % 18));
  text.push_back(static_cast<char>('0' + square_ / 10 % 10));
  text.push_back(static_cast<char>('0' + square_ % 10));
  if (HasSubsquare()) {
    text.push_back(static_cast<char>('a' + subsquare_ / 24));
    text.push_back(static_cast<char>('a' + subsquare_ % 24));
  }
  return text;
}

// A field is 20 degrees of longitude by 10 of latitude, a square 2 by 1, a subsquare 5 by 2.5
// minutes; the centre lies half a step in from the south-west corner.
double Grid::Longitude() const {
  const int field = square_ / 1800;
  const int square = square_ / 10 % 10;
  const double west = -180.0 + field * 20.0 + square * 2.0;
  if (!HasSubsquare()) return west + 1.0;
  const int subsquare = subsquare_ / 24;
  return west + subsquare * (2.0 / 24) + 1.0 / 24;
}

double Grid::Latitude() const {
  const int field = square_ / 100 % 18;
  const double south = -90.0 + field * 10.0 + (square_ % 10) * 1.0;
  if (!HasSubsquare()) return south + 0.5;
  return south + (subsquare_ % 24) * (1.0 / 24) + 1.0 / 48;
}

long DistanceKm(const Grid& from, const Grid& to) {
  const double lat1 = Radians(from.Latitude()), lat2 = Radians(to.Latitude());
  const double dLat = lat2 - lat1, dLon = Radians(to.Longitude() - from.Longitude());
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
  const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
  return std::lround(kEarthRadiusKm * c);
}

DistancesFrom::DistancesFrom(const Grid& origin)
    : origin_(origin), squares_(Grid::kSquareCount, -1) {}

long DistancesFrom::Km(const Grid& to) {
  if (!to.HasSubsquare()) {
    int& km = squares_[static_cast<std::size_t>(to.Square())];
    if (km < 0) km = static_cast<int>(DistanceKm(origin_, to));
    return km;
  }
  // Stored one higher than the Id, so that 0 marks a free slot.
  const int id = to.Id() + 1;
  const std::size_t slot = (static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> 52;
  if (ids_[slot] != id) {
    ids_[slot] = id;
    km_[slot] = DistanceKm(origin_, to);
  }
  return km_[slot];
}

int BearingDegrees(const Grid& from, const Grid& to) {
  const double lat1 = Radians(from.Latitude()), lat2 = Radians(to.Latitude());
  const double dLon = Radians(to.Longitude() - from.Longitude());
  const double y = std::sin(dLon) * std::cos(lat2);
  const double x =
      std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
  if (x == 0 && y == 0) return 0;
  double degrees = std::atan2(y, x) * 180.0 / std::numbers::pi;
  int whole = static_cast<int>(std::lround(degrees));
  return ((whole % 360) + 360) % 360;
}

}  // namespace tovrin
