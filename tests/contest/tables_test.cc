// The band, mode and contest tables, and the grid squares with their distances.

#include <gtest/gtest.h>

#include <string>

#include "contest/band_table.h"
#include "contest/contest_rules.h"
#include "contest/grid.h"
#include "contest/mode_table.h"

namespace tovrin {
namespace {

TEST(BandTableTest, EveryNameALogMayHoldFindsItsBand) {
  struct Case {
    const char* field;
    const char* cabrillo;
    const char* adif;
  };
  const Case cases[] = {
      {"6M", "50", "6m"},        {"50", "50", "6m"},          {"2M", "144", "2m"},
      {"144", "144", "2m"},      {"222MHZ", "222", "1.25m"},  {"1_25M", "222", "1.25m"},
      {"440MHZ", "432", "70cm"}, {"70CM", "432", "70cm"},     {"903MHZ", "902", "33cm"},
      {"902", "902", "33cm"},    {"1273MHZ", "1.2G", "23cm"}, {"1296", "1.2G", "23cm"},
      {"1_2G", "1.2G", "23cm"},  {"1.2G", "1.2G", "23cm"},    {"2_3G", "2.3G", "13cm"},
      {"13CM", "2.3G", "13cm"},  {"3_4G", "3.4G", "9cm"},     {"5_7G", "5.7G", "6cm"},
      {"10G", "10G", "3cm"},     {"1_25CM", "24G", "1.25cm"}, {"47G", "47G", "6mm"},
      {"75G", "75G", "4mm"},     {"122G", "122G", "2.5mm"},   {"134G", "134G", "2mm"},
      {"241G", "241G", "1mm"},   {"LIGHT", "LIGHT", "submm"}, {"2m", "144", "2m"},
  };
  for (const Case& c : cases) {
    const Band* band = BandOfLog(c.field);
    ASSERT_NE(band, nullptr) << c.field;
    EXPECT_EQ(band->cabrillo, c.cabrillo) << c.field;
    EXPECT_EQ(band->adif, c.adif) << c.field;
    // What the table writes for the window reads back as the same band.
    EXPECT_EQ(BandOfLog(band->window), band) << c.field;
    EXPECT_EQ(BandOfAdif(band->adif), band) << c.field;
  }
  for (const char* unknown : {"", "20M", "2MM_", "70C", "1_3G", "6MM6"}) {
    EXPECT_EQ(BandOfLog(unknown), nullptr) << unknown;
  }
  EXPECT_EQ(BandOfLog("6MM")->cabrillo, "47G");  // 6 mm is not 6 m
  EXPECT_EQ(BandOfFrequency(144.2)->cabrillo, "144");
  EXPECT_EQ(BandOfFrequency(10368.1)->cabrillo, "10G");
  EXPECT_EQ(BandOfFrequency(14.074), nullptr);
}

TEST(ModeTableTest, CabrilloAndAdifNamesOfEachMode) {
  struct Case {
    const char* field;
    const char* cabrillo;
    const char* adif;
    const char* submode;
  };
  const Case cases[] = {
      {"SSB", "PH", "SSB", ""}, {"AM", "PH", "AM", ""},       {"FM", "FM", "FM", ""},
      {"CW", "CW", "CW", ""},   {"RTTY", "RY", "RTTY", ""},   {"PACKET", "DG", "PKT", ""},
      {"FT8", "DG", "FT8", ""}, {"FT4", "DG", "MFSK", "FT4"}, {"usb", "PH", "SSB", ""},
  };
  for (const Case& c : cases) {
    const Mode* mode = ModeOfLog(c.field);
    ASSERT_NE(mode, nullptr) << c.field;
    EXPECT_EQ(mode->cabrillo, c.cabrillo) << c.field;
    EXPECT_EQ(mode->adif, c.adif) << c.field;
    EXPECT_EQ(mode->adifSubmode, c.submode) << c.field;
    EXPECT_EQ(ModeOfAdif(mode->adif, mode->adifSubmode), mode) << c.field;
  }
  EXPECT_EQ(ModeOfLog("OLIVIA"), nullptr);
  EXPECT_EQ(ModeOfLog(""), nullptr);
  EXPECT_EQ(ModeOfAdif("ssb", "USB")->window, "SSB");  // an unknown submode falls back
  EXPECT_EQ(ModeOfAdif("MFSK", ""), nullptr);
}

TEST(ContestRulesTest, PointsPerBandOfEachArrlVhfContest) {
  EXPECT_EQ(FindContest("ARRL-VHF-JUN")->points, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(FindContest("arrl-vhf-sep")->points, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(FindContest("ARRL-VHF-JAN")->points, (std::array<int, 4>{1, 2, 4, 8}));
  EXPECT_EQ(FindContest("ARRL-VHF"), nullptr);
  EXPECT_EQ(BandOfLog("903MHZ")->pointClass, 2);
  EXPECT_EQ(BandOfLog("LIGHT")->pointClass, 3);
}

TEST(GridTest, ParsesFourAndSixCharacterGridsOnly) {
  for (const char* good : {"AA00", "RR99", "FN31", "fn31", "FN31PR", "fn31pr", "JJ00xx"}) {
    EXPECT_TRUE(Grid::Parse(good).has_value()) << good;
  }
  for (const char* bad : {"", "FN3", "FN311", "SN31", "FS31", "FNA1", "FN31P", "FN31PY", "FN31pr00",
                          "FN31_P", "FN 31"}) {
    EXPECT_FALSE(Grid::Parse(bad).has_value()) << bad;
  }
  EXPECT_EQ(Grid::Parse("fn31PR")->Text(), "FN31pr");
  EXPECT_EQ(Grid::Parse("fn31")->Text(), "FN31");
  EXPECT_EQ(Grid::Parse("FN31PR")->Square(), Grid::Parse("FN31")->Square());
}

TEST(GridTest, CentresDistancesAndBearings) {
  const Grid fn31 = *Grid::Parse("FN31");
  EXPECT_DOUBLE_EQ(fn31.Longitude(), -73.0);
  EXPECT_DOUBLE_EQ(fn31.Latitude(), 41.5);
  const Grid jj00aa = *Grid::Parse("JJ00aa");
  EXPECT_NEAR(jj00aa.Longitude(), 1.0 / 24, 1e-12);
  EXPECT_NEAR(jj00aa.Latitude(), 1.0 / 48, 1e-12);
  // One degree of latitude on a sphere of 6371 km is 111.19 km.
  EXPECT_EQ(DistanceKm(*Grid::Parse("FN31"), *Grid::Parse("FN32")), 111);
  EXPECT_EQ(BearingDegrees(*Grid::Parse("FN31"), *Grid::Parse("FN32")), 0);
  EXPECT_EQ(BearingDegrees(*Grid::Parse("FN32"), *Grid::Parse("FN31")), 180);
  EXPECT_EQ(DistanceKm(fn31, fn31), 0);
  // Half the way round the Earth: pi times 6371 km.
  EXPECT_EQ(DistanceKm(*Grid::Parse("JJ00"), *Grid::Parse("AI09")), 20015);
  EXPECT_EQ(DistanceKm(*Grid::Parse("FN31pr"), *Grid::Parse("FN42")), 165);
  EXPECT_EQ(BearingDegrees(*Grid::Parse("FN31"), *Grid::Parse("GN31")),
            83);  // a great circle heads north of east
}

}  // namespace
}  // namespace tovrin
