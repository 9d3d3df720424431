#!/usr/bin/env bash
# Reads the ADI file that tovrin-cli writes from the contest fixture with adif-parser-ts, an ADIF
# parser from npm that this project did not write, and checks what it sees field by field.
#   external_adi_reader.sh TOVRIN_CLI FIXTURES_DIR TOOLS_DIR
# Exit 77 (skipped) where node or npm is missing or the package cannot be installed.
set -euo pipefail
cli=$1 fixtures=$2 tools=$3
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "SKIPPED: node and npm are needed to read the ADI file with adif-parser-ts"
  exit 77
fi
if [ ! -d "$tools/node_modules/adif-parser-ts" ]; then
  mkdir -p "$tools"
  if ! npm install --prefix "$tools" --no-audit --no-fund --silent adif-parser-ts@0.7.7 \
      </dev/null >"$tools/npm-install.log" 2>&1; then
    echo "SKIPPED: npm could not install adif-parser-ts (see $tools/npm-install.log)"
    exit 77
  fi
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixtures/june.log" "$work/W1XYZ.LOG"
(cd "$work" && "$cli" adif W1XYZ --start 2026-06-13 --my-grid FN31pr --tz America/New_York \
  >/dev/null 2>&1) || [ $? -eq 1 ]  # 1: the fixture's repeat and bad grid are told
NODE_PATH="$tools/node_modules" node - "$work/W1XYZ.ADI" <<'JS'
const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');
const adi = AdifParser.parseAdi(fs.readFileSync(process.argv[2], 'latin1'));
const fail = (what) => { console.error('FAILED: ' + what); process.exit(1); };
const h = adi.header || {};
if (h.adif_ver !== '3.1.4') fail('ADIF_VER ' + h.adif_ver);
if (h.programid !== 'Tovrin') fail('PROGRAMID ' + h.programid);
if (!/^\d{8} \d{6}$/.test(h.created_timestamp || '')) fail('CREATED_TIMESTAMP ' + h.created_timestamp);
const records = adi.records || [];
if (records.length !== 15) fail(records.length + ' records, not 15');
const seen = records.map((r) => [r.call, r.gridsquare || '', r.band, r.mode, r.qso_date,
                                 r.time_on, r.station_callsign, r.rst_rcvd].join(' '));
const expected = [
  'K1ABC FN42 6m SSB 20260613 180211 W1XYZ 59',
  'W2DEF FN20 2m FM 20260613 181030 W1XYZ 59',
  'K8GP/R FN00 2m SSB 20260613 183000 W1XYZ 57',
  'K8GP/R FN00 1.25m SSB 20260613 183500 W1XYZ 57',
  'N3GHI FM29 70cm CW 20260613 190000 W1XYZ 599',
  'K1ABC FN42 6m CW 20260613 192000 W1XYZ 599',
  'W9JKL EN61 6m SSB 20260614 004500 W1XYZ 55',
  'VE3MNO  2m FM 20260614 011000 W1XYZ 59',
  'K8GP/R FN01 2m SSB 20260614 035000 W1XYZ 59',
  'W1AW FN31 33cm FM 20260614 041000 W1XYZ 59',
  'N1PQR FN42hk 23cm SSB 20260614 042000 W1XYZ 59',
  'K2STU FN30 2m FM 20260614 230500 W1XYZ 59',
  'W3VWX FM19 2m SSB 20260614 230000 W1XYZ 59',
  'K1ABC FN42 2m FM 20260614 233000 W1XYZ 59',
  'AA1ZZ FN43 13cm CW 20260615 000000 W1XYZ 559',
];
expected.forEach((line, i) => { if (seen[i] !== line) fail('record ' + (i + 1) + ': ' + seen[i]); });
if (records.some((r) => r.my_gridsquare !== 'FN31pr')) fail('MY_GRIDSQUARE');
console.log('adif-parser-ts read all 15 records as written');
JS
