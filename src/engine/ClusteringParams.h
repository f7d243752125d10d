#pragma once
// The parameter set of a clustering run, with the defaults of the parameter panel.
// The superparamagnetic run ignores stabmin, deltaTmin and toleranz.

namespace pxc {

struct ClusteringParams {
    int knear = 5;          // neighbours picked per point
    int mins = 15;          // minimal cluster detection size
    int stabmin = 4;        // least length of a stability run (sequential)
    int Q = 10;             // number of Potts spin values
    int MCS = 200;          // Monte Carlo samples per temperature
    double schwelle = 0.7;  // detection threshold on the correlation fraction
    double Tmin = 0.0;      // first temperature
    double Tmax = 1.0;      // fixes the step width only
    int NTsteps = 110;      // steps between Tmin and Tmax; final gauge value
    double deltaTmin = 0.001;  // smallest step width (sequential)
    double toleranz = 5.0;     // size tolerance in percent (sequential)
};

}  // namespace pxc
