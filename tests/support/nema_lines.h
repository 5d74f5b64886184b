// The NEMA test set of catalogue lines (tests/data/catalogue-lines-nema.csv) as the fit's
// catalogues: 460 V, 60 Hz, 4 poles, the rated speed from the rated slip.
#pragma once

#include "bases.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<Catalogue> NemaLines(const std::string &path) {
    std::ifstream in(path);
    std::string row;
    std::getline(in, row); // the header
    std::vector<Catalogue> lines;
    while (std::getline(in, row)) {
        std::istringstream cells(row);
        double v[7];
        char comma = 0;
        cells >> v[0] >> comma >> v[1] >> comma >> v[2] >> comma >> v[3] >> comma >> v[4] >>
            comma >> v[5] >> comma >> v[6];
        if (!cells)
            continue;
        Catalogue c;
        c.Un_V = 460;
        c.f_Hz = 60;
        c.n_rpm = 1800 * (1 - v[0]);
        c.eta = v[1];
        c.cosphi = v[2];
        c.kmax = v[3];
        c.kp = v[4];
        c.ki = v[5];
        c.Pn_kW = v[6];
        lines.push_back(c);
    }
    return lines;
}
