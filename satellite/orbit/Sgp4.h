#pragma once
// SGP4/SDP4 orbit propagation of two-line mean elements (Spacetrack Report 3 with the
// later published corrections: Lyddane choice, resonance integrator restart, decay
// check, improved sidereal time), WGS-72 constants. Times are minutes from the epoch,
// results in the TEME frame, kilometres and kilometres per second.

#include <cstdint>

namespace zlv::orbit {

// Mean elements as read from a two-line element set.
struct MeanElements {
    double epochJdWhole = 0.0;  // Julian date of the epoch, whole part (ends in .5)
    double epochJdFrac = 0.0;   // fraction of a day
    double bstar = 0.0;         // drag term, 1/earth radii
    double inclination = 0.0;   // rad
    double raan = 0.0;          // right ascension of the ascending node, rad
    double eccentricity = 0.0;
    double argPerigee = 0.0;    // rad
    double meanAnomaly = 0.0;   // rad
    double meanMotion = 0.0;    // rad/min (Kozai mean motion of the element set)
};

// Error codes of a propagation.
enum class Sgp4Error : int {
    None = 0,
    MeanEccentricity = 1,   // mean eccentricity out of [-0.001, 1)
    MeanMotion = 2,         // mean motion not positive
    PerturbedEccentricity = 3,
    SemiLatusRectum = 4,
    Decayed = 6,
};

struct StateVector {
    double r[3];  // km, TEME
    double v[3];  // km/s, TEME
};

class Sgp4 {
public:
    // Prepares the propagation; returns the error of the propagation to the epoch.
    Sgp4Error init(const MeanElements& el);

    // Propagates to minutes from the epoch. The state is filled even on Decayed.
    Sgp4Error propagate(double minutes, StateVector& out) const;

    bool isDeepSpace() const { return m_deep; }
    double epochJd() const { return m_epochWhole + m_epochFrac; }
    double epochJdWhole() const { return m_epochWhole; }
    double epochJdFrac() const { return m_epochFrac; }
    double meanMotion() const { return m_no; }          // un-Kozai'd, rad/min
    double eccentricity() const { return m_ecco; }
    double inclination() const { return m_inclo; }
    double semiMajorAxisEr() const { return m_ao; }      // earth radii

private:
    void deepSecular(double t, double& em, double& argpm, double& inclm, double& mm,
                     double& nodem, double& nm, double& dndt) const;
    void deepPeriodic(double t, double& ep, double& inclp, double& nodep, double& argpp,
                      double& mp) const;
    void deepCommon(double epoch, double tc);
    void deepInit(double tc, double& em, double& argpm, double& inclm, double& mm,
                  double& nodem, double& nm);

    bool m_deep = false;
    bool m_simple = false;
    double m_epochWhole = 0, m_epochFrac = 0;
    // element set
    double m_bstar = 0, m_inclo = 0, m_nodeo = 0, m_ecco = 0, m_argpo = 0, m_mo = 0, m_no = 0;
    // near-earth terms
    double m_ao = 0, m_aycof = 0, m_con41 = 0, m_cc1 = 0, m_cc4 = 0, m_cc5 = 0, m_d2 = 0,
           m_d3 = 0, m_d4 = 0, m_delmo = 0, m_eta = 0, m_argpdot = 0, m_omgcof = 0,
           m_sinmao = 0, m_t2cof = 0, m_t3cof = 0, m_t4cof = 0, m_t5cof = 0, m_x1mth2 = 0,
           m_x7thm1 = 0, m_mdot = 0, m_nodedot = 0, m_xlcof = 0, m_xmcof = 0, m_nodecf = 0,
           m_gsto = 0, m_sinio = 0, m_cosio = 0;
    // deep-space terms
    int m_irez = 0;
    double m_d2201 = 0, m_d2211 = 0, m_d3210 = 0, m_d3222 = 0, m_d4410 = 0, m_d4422 = 0,
           m_d5220 = 0, m_d5232 = 0, m_d5421 = 0, m_d5433 = 0, m_dedt = 0, m_del1 = 0,
           m_del2 = 0, m_del3 = 0, m_didt = 0, m_dmdt = 0, m_dnodt = 0, m_domdt = 0, m_e3 = 0,
           m_ee2 = 0, m_se2 = 0, m_se3 = 0, m_sgh2 = 0, m_sgh3 = 0, m_sgh4 = 0, m_sh2 = 0,
           m_sh3 = 0, m_si2 = 0, m_si3 = 0, m_sl2 = 0, m_sl3 = 0, m_sl4 = 0, m_xfact = 0,
           m_xgh2 = 0, m_xgh3 = 0, m_xgh4 = 0, m_xh2 = 0, m_xh3 = 0, m_xi2 = 0, m_xi3 = 0,
           m_xl2 = 0, m_xl3 = 0, m_xl4 = 0, m_xlamo = 0, m_zmol = 0, m_zmos = 0;
    // values handed from the common deep-space set-up to its initialisation
    struct Common {
        double snodm, cnodm, sinim, cosim, sinomm, cosomm, emsq, s1, s2, s3, s4, s5, ss1, ss2,
            ss3, ss4, ss5, sz1, sz3, sz11, sz13, sz21, sz23, sz31, sz33, z1, z3, z11, z13, z21,
            z23, z31, z33, eccsq, xpidot;
    } m_c{};
    // resonance integrator state, resumed by the next propagation in the same direction
    mutable double m_atime = 0, m_xli = 0, m_xni = 0;
};

// Greenwich mean sidereal time (IAU 1982) of a UT1 Julian date, radians in [0, 2π).
double gmst1982(double jdUt1);

}  // namespace zlv::orbit
