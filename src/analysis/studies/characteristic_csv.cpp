/*
 * Writes the characteristic's curve as CSV: a fixed header, then one comma-separated line per
 * point.
 */
#include "studies/characteristic_csv.h"

#include "numbers/number_format.h"

std::string CharacteristicCsv(const std::vector<CurvePoint> &curve) {
    std::string csv = "speed,slip,Me,Is,M_load\n";
    // An empty curve yields the header line alone.
    for (const CurvePoint &point : curve)
        csv += FormatRoundTrip(point.speed) + "," + FormatRoundTrip(point.slip) + "," +
               FormatRoundTrip(point.Me) + "," + FormatRoundTrip(point.Is) + "," +
               FormatRoundTrip(point.M_load) + "\n";
    return csv;
}
