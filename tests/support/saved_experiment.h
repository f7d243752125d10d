#pragma once
// The one place tests spell out an experiment file: its 16 input lines as Save writes
// them (parameters, matrix path, method and results header), then any records. Every
// field is text, so a test may also write what Save never would.
#include <string>

namespace pxc::testing {

inline const char* const kSpmcMethod = "Superparamagnetic Clustering";
inline const char* const kScMethod = "Sequential Clustering";

struct SavedExperiment {
    // The eleven parameters in file order, by default the window's defaults but NTsteps.
    std::string knear = "5";
    std::string mins = "15";
    std::string stabmin = "4";
    std::string Q = "10";
    std::string MCS = "200";
    std::string schwelle = "0.7";
    std::string Tmin = "0";
    std::string Tmax = "1";
    std::string NTsteps = "110";
    std::string deltaTmin = "0.001";
    std::string toleranz = "5";
    std::string matrix = "m.txt";
    std::string method = kSpmcMethod;
    // Empty: "[Results 1]" after the superparamagnetic method, "[Results]" after any other.
    std::string resultsHeader;
    // What follows the 16 lines.
    std::string records;

    SavedExperiment& sequential() {
        method = kScMethod;
        return *this;
    }

    // The eleven parameter lines after "[Input]", each with its line end.
    std::string parameterLines() const {
        std::string text;
        for (const std::string* p : {&knear, &mins, &stabmin, &Q, &MCS, &schwelle, &Tmin, &Tmax, &NTsteps,
                                     &deltaTmin, &toleranz})
            text += *p + "\n";
        return text;
    }

    std::string text() const {
        const std::string header =
            !resultsHeader.empty() ? resultsHeader : method == kSpmcMethod ? "[Results 1]" : "[Results]";
        return "[Input]\n" + parameterLines() + "[Matrix]\n" + matrix + "\n" + method + "\n" + header + "\n" +
               records;
    }
};

}  // namespace pxc::testing
