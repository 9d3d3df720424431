#ifndef TOVRIN_CONTEST_BAND_TABLE_H_
#define TOVRIN_CONTEST_BAND_TABLE_H_

#include <span>
#include <string_view>

namespace tovrin {

// One amateur band from 50 MHz up, under each of its names: the Cabrillo 3.0 frequency
// designator of the QSO line, the ADIF 3.1.4 band, the name the window's band list gives it (or,
// for a band the window lacks, the designator as the Log command would store it), and the
// spellings an edited or imported log may hold.
struct Band {
  std::string_view cabrillo;  // "144", "1.2G", "LIGHT"
  std::string_view adif;      // "2m", "23cm", "submm"
  std::string_view window;    // "2M", "1273MHZ", "2_3G"
  int pointClass;             // 0: 50/144 MHz, 1: 222/432 MHz, 2: 902/1296 MHz, 3: 2.3 GHz and up
  double lowMhz;              // the ADIF band's edges, for a record that gives only FREQ
  double highMhz;
  std::span<const std::string_view> aliases;  // further names, compared as BandOfLog compares
};

// Every band, lowest first.
std::span<const Band> Bands();
inline int BandIndex(const Band& band) { return static_cast<int>(&band - Bands().data()); }

// The band a log's band field names, or nullptr. Case and "." against "_" do not matter, since
// the Log command stores "1.2G" as "1_2G".
const Band* BandOfLog(std::string_view field);
// The band of an ADIF BAND value (case does not matter), or nullptr.
const Band* BandOfAdif(std::string_view name);
// The band holding a frequency in MHz, or nullptr.
const Band* BandOfFrequency(double mhz);

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_BAND_TABLE_H_
