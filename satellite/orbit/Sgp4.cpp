#include "satellite/orbit/Sgp4.h"

#include <cmath>

namespace zlv::orbit {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kX2o3 = 2.0 / 3.0;
// WGS-72 constants, the ones the element sets are fitted with.
constexpr double kMu = 398600.8;           // km^3/s^2
constexpr double kRe = 6378.135;           // km
const double kXke = 60.0 / std::sqrt(kRe * kRe * kRe / kMu);  // sqrt(mu) in er^1.5/min
constexpr double kJ2 = 0.001082616;
constexpr double kJ3 = -0.00000253881;
constexpr double kJ4 = -0.00000165597;
constexpr double kJ3oJ2 = kJ3 / kJ2;
const double kVkmPerSec = kRe * kXke / 60.0;

// Remainder of x / 2π with the sign of x (as fmod), without the cost of the library call.
inline double wrapTwoPi(double x)
{
    return x - kTwoPi * std::trunc(x / kTwoPi);
}

inline void sinCos(double x, double& s, double& c)
{
    __builtin_sincos(x, &s, &c);
}

// Sine and cosine of a + d from those of a. Small steps (the short-period corrections, the
// later Newton steps) use the series of sin d and cos d, exact to rounding below 0.05 rad.
inline void sinCosStep(double sa, double ca, double d, double& s, double& c)
{
    double sd, cd;
    if (std::fabs(d) < 0.05) {
        const double d2 = d * d;
        sd = d * (1.0 - d2 / 6.0 * (1.0 - d2 / 20.0 * (1.0 - d2 / 42.0)));
        cd = 1.0 - d2 / 2.0 * (1.0 - d2 / 12.0 * (1.0 - d2 / 30.0 * (1.0 - d2 / 56.0)));
    } else {
        sinCos(d, sd, cd);
    }
    s = sa * cd + ca * sd;
    c = ca * cd - sa * sd;
}
}  // namespace

double gmst1982(double jdUt1)
{
    const double tut1 = (jdUt1 - 2451545.0) / 36525.0;
    double temp = -6.2e-6 * tut1 * tut1 * tut1 + 0.093104 * tut1 * tut1 +
                  (876600.0 * 3600.0 + 8640184.812866) * tut1 + 67310.54841;  // seconds
    temp = std::fmod(temp * (kPi / 180.0) / 240.0, kTwoPi);
    if (temp < 0.0)
        temp += kTwoPi;
    return temp;
}

Sgp4Error Sgp4::init(const MeanElements& el)
{
    *this = Sgp4{};
    m_epochWhole = el.epochJdWhole;
    m_epochFrac = el.epochJdFrac;
    m_bstar = el.bstar;
    m_inclo = el.inclination;
    m_nodeo = el.raan;
    m_ecco = el.eccentricity;
    m_argpo = el.argPerigee;
    m_mo = el.meanAnomaly;
    const double noKozai = el.meanMotion;

    const double ss = 78.0 / kRe + 1.0;
    const double qzms2t = std::pow((120.0 - 78.0) / kRe, 4.0);
    const double epoch = (m_epochWhole - 2433281.5) + m_epochFrac;  // days from 1950 Jan 0

    // Recover the original mean motion and semi-major axis from the Kozai mean motion.
    const double eccsq = m_ecco * m_ecco;
    const double omeosq = 1.0 - eccsq;
    const double rteosq = std::sqrt(omeosq);
    const double cosio = std::cos(m_inclo);
    const double cosio2 = cosio * cosio;
    const double ak = std::pow(kXke / noKozai, kX2o3);
    const double d1 = 0.75 * kJ2 * (3.0 * cosio2 - 1.0) / (rteosq * omeosq);
    double del = d1 / (ak * ak);
    const double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
    del = d1 / (adel * adel);
    m_no = noKozai / (1.0 + del);
    m_ao = std::pow(kXke / m_no, kX2o3);
    const double sinio = std::sin(m_inclo);
    m_sinio = sinio;
    m_cosio = cosio;
    const double po = m_ao * omeosq;
    const double con42 = 1.0 - 5.0 * cosio2;
    m_con41 = -con42 - cosio2 - cosio2;
    const double posq = po * po;
    const double rp = m_ao * (1.0 - m_ecco);
    m_gsto = gmst1982(epoch + 2433281.5);

    if (omeosq >= 0.0 || m_no >= 0.0) {
        m_simple = rp < (220.0 / kRe + 1.0);
        double sfour = ss;
        double qzms24 = qzms2t;
        const double perige = (rp - 1.0) * kRe;
        // Perigees below 156 km change the atmosphere's reference height.
        if (perige < 156.0) {
            sfour = perige - 78.0;
            if (perige < 98.0)
                sfour = 20.0;
            qzms24 = std::pow((120.0 - sfour) / kRe, 4.0);
            sfour = sfour / kRe + 1.0;
        }
        const double pinvsq = 1.0 / posq;
        const double tsi = 1.0 / (m_ao - sfour);
        m_eta = m_ao * m_ecco * tsi;
        const double etasq = m_eta * m_eta;
        const double eeta = m_ecco * m_eta;
        const double psisq = std::fabs(1.0 - etasq);
        const double coef = qzms24 * std::pow(tsi, 4.0);
        const double coef1 = coef / std::pow(psisq, 3.5);
        const double cc2 = coef1 * m_no *
                           (m_ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                            0.375 * kJ2 * tsi / psisq * m_con41 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
        m_cc1 = m_bstar * cc2;
        double cc3 = 0.0;
        if (m_ecco > 1.0e-4)
            cc3 = -2.0 * coef * tsi * kJ3oJ2 * m_no * sinio / m_ecco;
        m_x1mth2 = 1.0 - cosio2;
        m_cc4 = 2.0 * m_no * coef1 * m_ao * omeosq *
                (m_eta * (2.0 + 0.5 * etasq) + m_ecco * (0.5 + 2.0 * etasq) -
                 kJ2 * tsi / (m_ao * psisq) *
                     (-3.0 * m_con41 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                      0.75 * m_x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * m_argpo)));
        m_cc5 = 2.0 * coef1 * m_ao * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
        const double cosio4 = cosio2 * cosio2;
        const double temp1 = 1.5 * kJ2 * pinvsq * m_no;
        const double temp2 = 0.5 * temp1 * kJ2 * pinvsq;
        const double temp3 = -0.46875 * kJ4 * pinvsq * pinvsq * m_no;
        m_mdot = m_no + 0.5 * temp1 * rteosq * m_con41 +
                 0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
        m_argpdot = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
                    temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
        const double xhdot1 = -temp1 * cosio;
        m_nodedot = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) * cosio;
        const double xpidot = m_argpdot + m_nodedot;
        m_omgcof = m_bstar * cc3 * std::cos(m_argpo);
        m_xmcof = 0.0;
        if (m_ecco > 1.0e-4)
            m_xmcof = -kX2o3 * coef * m_bstar / eeta;
        m_nodecf = 3.5 * omeosq * xhdot1 * m_cc1;
        m_t2cof = 1.5 * m_cc1;
        // Avoid the division by zero of an inclination of exactly 180 degrees.
        if (std::fabs(cosio + 1.0) > 1.5e-12)
            m_xlcof = -0.25 * kJ3oJ2 * sinio * (3.0 + 5.0 * cosio) / (1.0 + cosio);
        else
            m_xlcof = -0.25 * kJ3oJ2 * sinio * (3.0 + 5.0 * cosio) / 1.5e-12;
        m_aycof = -0.5 * kJ3oJ2 * sinio;
        const double delmotemp = 1.0 + m_eta * std::cos(m_mo);
        m_delmo = delmotemp * delmotemp * delmotemp;
        m_sinmao = std::sin(m_mo);
        m_x7thm1 = 7.0 * cosio2 - 1.0;

        // Periods of 225 minutes and more take the deep-space (lunar, solar, resonance) terms.
        if (kTwoPi / m_no >= 225.0) {
            m_deep = true;
            m_simple = true;
            m_c.eccsq = eccsq;
            m_c.xpidot = xpidot;
            deepCommon(epoch, 0.0);
            double em = m_ecco, argpm = 0.0, inclm = m_inclo, mm = 0.0, nodem = 0.0, nm = m_no;
            deepInit(0.0, em, argpm, inclm, mm, nodem, nm);
        }

        if (!m_simple) {
            const double cc1sq = m_cc1 * m_cc1;
            m_d2 = 4.0 * m_ao * tsi * cc1sq;
            const double temp = m_d2 * tsi * m_cc1 / 3.0;
            m_d3 = (17.0 * m_ao + sfour) * temp;
            m_d4 = 0.5 * temp * m_ao * tsi * (221.0 * m_ao + 31.0 * sfour) * m_cc1;
            m_t3cof = m_d2 + 2.0 * cc1sq;
            m_t4cof = 0.25 * (3.0 * m_d3 + m_cc1 * (12.0 * m_d2 + 10.0 * cc1sq));
            m_t5cof = 0.2 * (3.0 * m_d4 + 12.0 * m_cc1 * m_d3 + 6.0 * m_d2 * m_d2 +
                             15.0 * cc1sq * (2.0 * m_d2 + cc1sq));
        }
    }
    StateVector sv;
    return propagate(0.0, sv);
}

// Lunar and solar terms that do not depend on time (the "common" deep-space set-up).
void Sgp4::deepCommon(double epoch, double tc)
{
    constexpr double zes = 0.01675, zel = 0.05490, c1ss = 2.9864797e-6, c1l = 4.7968065e-7,
                     zsinis = 0.39785416, zcosis = 0.91744867, zcosgs = 0.1945905,
                     zsings = -0.98088458;
    Common& c = m_c;
    const double nm = m_no, em = m_ecco;
    c.snodm = std::sin(m_nodeo);
    c.cnodm = std::cos(m_nodeo);
    c.sinomm = std::sin(m_argpo);
    c.cosomm = std::cos(m_argpo);
    c.sinim = std::sin(m_inclo);
    c.cosim = std::cos(m_inclo);
    c.emsq = em * em;
    const double betasq = 1.0 - c.emsq;
    const double rtemsq = std::sqrt(betasq);

    const double day = epoch + 18261.5 + tc / 1440.0;
    const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
    const double stem = std::sin(xnodce);
    const double ctem = std::cos(xnodce);
    const double zcosil = 0.91375164 - 0.03568096 * ctem;
    const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
    const double zsinhl = 0.089683511 * stem / zsinil;
    const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
    const double gam = 5.8351514 + 0.0019443680 * day;
    double zx = 0.39785416 * stem / zsinil;
    const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
    zx = std::atan2(zx, zy);
    zx = gam + zx - xnodce;
    const double zcosgl = std::cos(zx);
    const double zsingl = std::sin(zx);

    double zcosg = zcosgs, zsing = zsings, zcosi = zcosis, zsini = zsinis;
    double zcosh = c.cnodm, zsinh = c.snodm, cc = c1ss;
    const double xnoi = 1.0 / nm;
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, s7 = 0;
    double z1 = 0, z2 = 0, z3 = 0, z11 = 0, z12 = 0, z13 = 0, z21 = 0, z22 = 0, z23 = 0, z31 = 0,
           z32 = 0, z33 = 0;
    double ss1 = 0, ss2 = 0, ss3 = 0, ss4 = 0, ss6 = 0, ss7 = 0;
    double sz1 = 0, sz2 = 0, sz3 = 0, sz11 = 0, sz12 = 0, sz13 = 0, sz21 = 0, sz22 = 0, sz23 = 0,
           sz31 = 0, sz32 = 0, sz33 = 0;
    // First pass: the Sun; second pass: the Moon.
    for (int lsflg = 1; lsflg <= 2; ++lsflg) {
        const double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
        const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
        const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
        const double a8 = zsing * zsini;
        const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
        const double a10 = zcosg * zsini;
        const double a2 = c.cosim * a7 + c.sinim * a8;
        const double a4 = c.cosim * a9 + c.sinim * a10;
        const double a5 = -c.sinim * a7 + c.cosim * a8;
        const double a6 = -c.sinim * a9 + c.cosim * a10;

        const double x1 = a1 * c.cosomm + a2 * c.sinomm;
        const double x2 = a3 * c.cosomm + a4 * c.sinomm;
        const double x3 = -a1 * c.sinomm + a2 * c.cosomm;
        const double x4 = -a3 * c.sinomm + a4 * c.cosomm;
        const double x5 = a5 * c.sinomm;
        const double x6 = a6 * c.sinomm;
        const double x7 = a5 * c.cosomm;
        const double x8 = a6 * c.cosomm;

        z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
        z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
        z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
        z1 = 3.0 * (a1 * a1 + a2 * a2) + z31 * c.emsq;
        z2 = 6.0 * (a1 * a3 + a2 * a4) + z32 * c.emsq;
        z3 = 3.0 * (a3 * a3 + a4 * a4) + z33 * c.emsq;
        z11 = -6.0 * a1 * a5 + c.emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
        z12 = -6.0 * (a1 * a6 + a3 * a5) +
              c.emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
        z13 = -6.0 * a3 * a6 + c.emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
        z21 = 6.0 * a2 * a5 + c.emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
        z22 = 6.0 * (a4 * a5 + a2 * a6) +
              c.emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
        z23 = 6.0 * a4 * a6 + c.emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
        z1 = z1 + z1 + betasq * z31;
        z2 = z2 + z2 + betasq * z32;
        z3 = z3 + z3 + betasq * z33;
        s3 = cc * xnoi;
        s2 = -0.5 * s3 / rtemsq;
        s4 = s3 * rtemsq;
        s1 = -15.0 * em * s4;
        s5 = x1 * x3 + x2 * x4;
        s6 = x2 * x3 + x1 * x4;
        s7 = x2 * x4 - x1 * x3;

        if (lsflg == 1) {
            ss1 = s1; ss2 = s2; ss3 = s3; ss4 = s4; c.ss5 = s5; ss6 = s6; ss7 = s7;
            sz1 = z1; sz2 = z2; sz3 = z3; sz11 = z11; sz12 = z12; sz13 = z13;
            sz21 = z21; sz22 = z22; sz23 = z23; sz31 = z31; sz32 = z32; sz33 = z33;
            zcosg = zcosgl;
            zsing = zsingl;
            zcosi = zcosil;
            zsini = zsinil;
            zcosh = zcoshl * c.cnodm + zsinhl * c.snodm;
            zsinh = c.snodm * zcoshl - c.cnodm * zsinhl;
            cc = c1l;
        }
    }
    m_zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, kTwoPi);
    m_zmos = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);

    // solar periodic terms
    m_se2 = 2.0 * ss1 * ss6;
    m_se3 = 2.0 * ss1 * ss7;
    m_si2 = 2.0 * ss2 * sz12;
    m_si3 = 2.0 * ss2 * (sz13 - sz11);
    m_sl2 = -2.0 * ss3 * sz2;
    m_sl3 = -2.0 * ss3 * (sz3 - sz1);
    m_sl4 = -2.0 * ss3 * (-21.0 - 9.0 * c.emsq) * zes;
    m_sgh2 = 2.0 * ss4 * sz32;
    m_sgh3 = 2.0 * ss4 * (sz33 - sz31);
    m_sgh4 = -18.0 * ss4 * zes;
    m_sh2 = -2.0 * ss2 * sz22;
    m_sh3 = -2.0 * ss2 * (sz23 - sz21);
    // lunar periodic terms
    m_ee2 = 2.0 * s1 * s6;
    m_e3 = 2.0 * s1 * s7;
    m_xi2 = 2.0 * s2 * z12;
    m_xi3 = 2.0 * s2 * (z13 - z11);
    m_xl2 = -2.0 * s3 * z2;
    m_xl3 = -2.0 * s3 * (z3 - z1);
    m_xl4 = -2.0 * s3 * (-21.0 - 9.0 * c.emsq) * zel;
    m_xgh2 = 2.0 * s4 * z32;
    m_xgh3 = 2.0 * s4 * (z33 - z31);
    m_xgh4 = -18.0 * s4 * zel;
    m_xh2 = -2.0 * s2 * z22;
    m_xh3 = -2.0 * s2 * (z23 - z21);

    c.s1 = s1; c.s2 = s2; c.s3 = s3; c.s4 = s4; c.s5 = s5;
    c.ss1 = ss1; c.ss2 = ss2; c.ss3 = ss3; c.ss4 = ss4;
    c.sz1 = sz1; c.sz3 = sz3; c.sz11 = sz11; c.sz13 = sz13; c.sz21 = sz21; c.sz23 = sz23;
    c.sz31 = sz31; c.sz33 = sz33;
    c.z1 = z1; c.z3 = z3; c.z11 = z11; c.z13 = z13; c.z21 = z21; c.z23 = z23; c.z31 = z31;
    c.z33 = z33;
}

// Secular rates of the lunar and solar terms and the resonance set-up.
void Sgp4::deepInit(double tc, double& em, double& argpm, double& inclm, double& mm,
                    double& nodem, double& nm)
{
    constexpr double q22 = 1.7891679e-6, q31 = 2.1460748e-6, q33 = 2.2123015e-7,
                     root22 = 1.7891679e-6, root44 = 7.3636953e-9, root54 = 2.1765803e-9,
                     rptim = 4.37526908801129966e-3, root32 = 3.7393792e-7,
                     root52 = 1.1428639e-7, znl = 1.5835218e-4, zns = 1.19459e-5;
    const Common& c = m_c;
    const double cosim = c.cosim, sinim = c.sinim;
    double emsq = c.emsq;

    m_irez = 0;
    if (nm < 0.0052359877 && nm > 0.0034906585)
        m_irez = 1;
    if (nm >= 8.26e-3 && nm <= 9.24e-3 && em >= 0.5)
        m_irez = 2;

    // solar secular terms
    const double ses = c.ss1 * zns * c.ss5;
    const double sis = c.ss2 * zns * (c.sz11 + c.sz13);
    const double sls = -zns * c.ss3 * (c.sz1 + c.sz3 - 14.0 - 6.0 * emsq);
    const double sghs = c.ss4 * zns * (c.sz31 + c.sz33 - 6.0);
    double shs = -zns * c.ss2 * (c.sz21 + c.sz23);
    // Nearly equatorial orbits: the node rate is undefined and left out.
    if (inclm < 5.2359877e-2 || inclm > kPi - 5.2359877e-2)
        shs = 0.0;
    if (sinim != 0.0)
        shs = shs / sinim;
    const double sgs = sghs - cosim * shs;

    // lunar secular terms
    m_dedt = ses + c.s1 * znl * c.s5;
    m_didt = sis + c.s2 * znl * (c.z11 + c.z13);
    m_dmdt = sls - znl * c.s3 * (c.z1 + c.z3 - 14.0 - 6.0 * emsq);
    const double sghl = c.s4 * znl * (c.z31 + c.z33 - 6.0);
    double shll = -znl * c.s2 * (c.z21 + c.z23);
    if (inclm < 5.2359877e-2 || inclm > kPi - 5.2359877e-2)
        shll = 0.0;
    m_domdt = sgs + sghl;
    m_dnodt = shs;
    if (sinim != 0.0) {
        m_domdt = m_domdt - cosim / sinim * shll;
        m_dnodt = m_dnodt + shll / sinim;
    }

    const double dndt = 0.0;
    const double theta = std::fmod(m_gsto + tc * rptim, kTwoPi);
    em = em + m_dedt * 0.0;
    inclm = inclm + m_didt * 0.0;
    argpm = argpm + m_domdt * 0.0;
    nodem = nodem + m_dnodt * 0.0;
    mm = mm + m_dmdt * 0.0;

    if (m_irez != 0) {
        const double aonv = std::pow(nm / kXke, kX2o3);

        // Geopotential resonance of 12-hour orbits.
        if (m_irez == 2) {
            const double cosisq = cosim * cosim;
            const double emo = em;
            em = m_ecco;
            const double emsqo = emsq;
            emsq = c.eccsq;
            const double eoc = em * emsq;
            const double g201 = -0.306 - (em - 0.64) * 0.440;
            double g211, g310, g322, g410, g422, g520, g521, g532, g533;
            if (em <= 0.65) {
                g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
                g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
                g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
                g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
                g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
                g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
            } else {
                g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
                g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
                g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
                g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
                g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
                if (em > 0.715)
                    g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
                else
                    g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
            }
            if (em < 0.7) {
                g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
                g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
                g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
            } else {
                g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
                g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
                g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
            }
            const double sini2 = sinim * sinim;
            const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
            const double f221 = 1.5 * sini2;
            const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
            const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
            const double f441 = 35.0 * sini2 * f220;
            const double f442 = 39.3750 * sini2 * sini2;
            const double f522 = 9.84375 * sinim *
                                (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) +
                                 0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
            const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                                         6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
            const double f542 = 29.53125 * sinim *
                                (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
            const double f543 = 29.53125 * sinim *
                                (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));
            const double xno2 = nm * nm;
            const double ainv2 = aonv * aonv;
            double temp1 = 3.0 * xno2 * ainv2;
            double temp = temp1 * root22;
            m_d2201 = temp * f220 * g201;
            m_d2211 = temp * f221 * g211;
            temp1 = temp1 * aonv;
            temp = temp1 * root32;
            m_d3210 = temp * f321 * g310;
            m_d3222 = temp * f322 * g322;
            temp1 = temp1 * aonv;
            temp = 2.0 * temp1 * root44;
            m_d4410 = temp * f441 * g410;
            m_d4422 = temp * f442 * g422;
            temp1 = temp1 * aonv;
            temp = temp1 * root52;
            m_d5220 = temp * f522 * g520;
            m_d5232 = temp * f523 * g532;
            temp = 2.0 * temp1 * root54;
            m_d5421 = temp * f542 * g521;
            m_d5433 = temp * f543 * g533;
            m_xlamo = std::fmod(m_mo + m_nodeo + m_nodeo - theta - theta, kTwoPi);
            m_xfact = m_mdot + m_dmdt + 2.0 * (m_nodedot + m_dnodt - rptim) - m_no;
            em = emo;
            emsq = emsqo;
        }

        // Synchronous resonance (one-day orbits).
        if (m_irez == 1) {
            const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
            const double g310 = 1.0 + 2.0 * emsq;
            const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
            const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
            const double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
            double f330 = 1.0 + cosim;
            f330 = 1.875 * f330 * f330 * f330;
            m_del1 = 3.0 * nm * nm * aonv * aonv;
            m_del2 = 2.0 * m_del1 * f220 * g200 * q22;
            m_del3 = 3.0 * m_del1 * f330 * g300 * q33 * aonv;
            m_del1 = m_del1 * f311 * g310 * q31 * aonv;
            m_xlamo = std::fmod(m_mo + m_nodeo + m_argpo - theta, kTwoPi);
            m_xfact = m_mdot + c.xpidot - rptim + m_dmdt + m_domdt + m_dnodt - m_no;
        }
        m_xli = m_xlamo;
        m_xni = m_no;
        m_atime = 0.0;
        nm = m_no + dndt;
    }
}

// Secular deep-space effects and the numerical integration of the resonance terms.
void Sgp4::deepSecular(double t, double& em, double& argpm, double& inclm, double& mm,
                       double& nodem, double& nm, double& dndt) const
{
    constexpr double fasx2 = 0.13130908, fasx4 = 2.8843198, fasx6 = 0.37448087,
                     g22 = 5.7686396, g32 = 0.95240898, g44 = 1.8014998, g52 = 1.0508330,
                     g54 = 4.4108898, rptim = 4.37526908801129966e-3, stepp = 720.0,
                     stepn = -720.0, step2 = 259200.0;
    dndt = 0.0;
    const double theta = wrapTwoPi(m_gsto + t * rptim);
    em = em + m_dedt * t;
    inclm = inclm + m_didt * t;
    argpm = argpm + m_domdt * t;
    nodem = nodem + m_dnodt * t;
    mm = mm + m_dmdt * t;

    if (m_irez == 0)
        return;
    // Restart the integration from the epoch unless it can go on from the last point.
    if (m_atime == 0.0 || t * m_atime <= 0.0 || std::fabs(t) < std::fabs(m_atime)) {
        m_atime = 0.0;
        m_xni = m_no;
        m_xli = m_xlamo;
    }
    const double delt = t > 0.0 ? stepp : stepn;
    double ft = 0.0, xndt = 0.0, xldot = 0.0, xnddt = 0.0;
    // The resonance terms are sines and cosines of sums of xli and the argument of perigee
    // and fixed phases: built from the sine and cosine of the two angles by the addition
    // formulas (two library calls instead of twenty).
    static const double sc[][2] = {
        {std::sin(fasx2), std::cos(fasx2)}, {std::sin(2.0 * fasx4), std::cos(2.0 * fasx4)},
        {std::sin(3.0 * fasx6), std::cos(3.0 * fasx6)}, {std::sin(g22), std::cos(g22)},
        {std::sin(g32), std::cos(g32)}, {std::sin(g44), std::cos(g44)},
        {std::sin(g52), std::cos(g52)}, {std::sin(g54), std::cos(g54)},
    };
    // sin and cos of (x - phase k) from sin x and cos x.
    auto minus = [](double sx, double cx, int k, double& s, double& c) {
        s = sx * sc[k][1] - cx * sc[k][0];
        c = cx * sc[k][1] + sx * sc[k][0];
    };
    for (;;) {
        double sA, cA;
        sinCos(m_xli, sA, cA);
        const double s2A = 2.0 * sA * cA, c2A = cA * cA - sA * sA;
        if (m_irez != 2) {
            const double s3A = sA * (3.0 - 4.0 * sA * sA), c3A = cA * (4.0 * cA * cA - 3.0);
            double s1, c1, s2, c2, s3, c3;
            minus(sA, cA, 0, s1, c1);
            minus(s2A, c2A, 1, s2, c2);
            minus(s3A, c3A, 2, s3, c3);
            xndt = m_del1 * s1 + m_del2 * s2 + m_del3 * s3;
            xldot = m_xni + m_xfact;
            xnddt = m_del1 * c1 + 2.0 * m_del2 * c2 + 3.0 * m_del3 * c3;
            xnddt = xnddt * xldot;
        } else {
            const double xomi = m_argpo + m_argpdot * m_atime;
            double sB, cB;
            sinCos(xomi, sB, cB);
            const double s2B = 2.0 * sB * cB, c2B = cB * cB - sB * sB;
            const double sApB = sA * cB + cA * sB, cApB = cA * cB - sA * sB;     // A + B
            const double sAmB = sA * cB - cA * sB, cAmB = cA * cB + sA * sB;     // A - B
            const double s2Ap2B = 2.0 * sApB * cApB, c2Ap2B = cApB * cApB - sApB * sApB;
            const double s2BpA = s2B * cA + c2B * sA, c2BpA = c2B * cA - s2B * sA;  // 2B + A
            const double s2ApB = s2A * cB + c2A * sB, c2ApB = c2A * cB - s2A * sB;  // 2A + B
            const double s2AmB = s2A * cB - c2A * sB, c2AmB = c2A * cB + s2A * sB;  // 2A - B
            double s[10], c[10];
            minus(s2BpA, c2BpA, 3, s[0], c[0]);    // 2B + A - g22
            minus(sA, cA, 3, s[1], c[1]);          // A - g22
            minus(sApB, cApB, 4, s[2], c[2]);      // B + A - g32
            minus(sAmB, cAmB, 4, s[3], c[3]);      // A - B - g32
            minus(s2Ap2B, c2Ap2B, 5, s[4], c[4]);  // 2B + 2A - g44
            minus(s2A, c2A, 5, s[5], c[5]);        // 2A - g44
            minus(sApB, cApB, 6, s[6], c[6]);      // B + A - g52
            minus(sAmB, cAmB, 6, s[7], c[7]);      // A - B - g52
            minus(s2ApB, c2ApB, 7, s[8], c[8]);    // B + 2A - g54
            minus(s2AmB, c2AmB, 7, s[9], c[9]);    // 2A - B - g54
            xndt = m_d2201 * s[0] + m_d2211 * s[1] + m_d3210 * s[2] + m_d3222 * s[3] + m_d4410 * s[4] +
                   m_d4422 * s[5] + m_d5220 * s[6] + m_d5232 * s[7] + m_d5421 * s[8] + m_d5433 * s[9];
            xldot = m_xni + m_xfact;
            xnddt = m_d2201 * c[0] + m_d2211 * c[1] + m_d3210 * c[2] + m_d3222 * c[3] + m_d5220 * c[6] +
                    m_d5232 * c[7] + 2.0 * (m_d4410 * c[4] + m_d4422 * c[5] + m_d5421 * c[8] + m_d5433 * c[9]);
            xnddt = xnddt * xldot;
        }
        if (std::fabs(t - m_atime) >= stepp) {
            m_xli = m_xli + xldot * delt + xndt * step2;
            m_xni = m_xni + xndt * delt + xnddt * step2;
            m_atime = m_atime + delt;
        } else {
            ft = t - m_atime;
            break;
        }
    }
    nm = m_xni + xndt * ft + xnddt * ft * ft * 0.5;
    const double xl = m_xli + xldot * ft + xndt * ft * ft * 0.5;
    if (m_irez != 1)
        mm = xl - 2.0 * nodem + 2.0 * theta;
    else
        mm = xl - nodem - argpm + theta;
    dndt = nm - m_no;
    nm = m_no + dndt;
}

// Lunar and solar periodic terms, with the Lyddane form for low inclinations.
void Sgp4::deepPeriodic(double t, double& ep, double& inclp, double& nodep, double& argpp,
                        double& mp) const
{
    constexpr double zns = 1.19459e-5, zes = 0.01675, znl = 1.5835218e-4, zel = 0.05490;
    double zm = m_zmos + zns * t;
    double zf = zm + 2.0 * zes * std::sin(zm);
    double sinzf, coszf;
    sinCos(zf, sinzf, coszf);
    double f2 = 0.5 * sinzf * sinzf - 0.25;
    double f3 = -0.5 * sinzf * coszf;
    const double ses = m_se2 * f2 + m_se3 * f3;
    const double sis = m_si2 * f2 + m_si3 * f3;
    const double sls = m_sl2 * f2 + m_sl3 * f3 + m_sl4 * sinzf;
    const double sghs = m_sgh2 * f2 + m_sgh3 * f3 + m_sgh4 * sinzf;
    const double shs = m_sh2 * f2 + m_sh3 * f3;
    zm = m_zmol + znl * t;
    zf = zm + 2.0 * zel * std::sin(zm);
    sinCos(zf, sinzf, coszf);
    f2 = 0.5 * sinzf * sinzf - 0.25;
    f3 = -0.5 * sinzf * coszf;
    const double sel = m_ee2 * f2 + m_e3 * f3;
    const double sil = m_xi2 * f2 + m_xi3 * f3;
    const double sll = m_xl2 * f2 + m_xl3 * f3 + m_xl4 * sinzf;
    const double sghl = m_xgh2 * f2 + m_xgh3 * f3 + m_xgh4 * sinzf;
    const double shll = m_xh2 * f2 + m_xh3 * f3;
    const double pe = ses + sel;
    const double pinc = sis + sil;
    const double pl = sls + sll;
    double pgh = sghs + sghl;
    double ph = shs + shll;

    inclp = inclp + pinc;
    ep = ep + pe;
    double sinip, cosip;
    sinCos(inclp, sinip, cosip);
    if (inclp >= 0.2) {
        ph = ph / sinip;
        pgh = pgh - cosip * ph;
        argpp = argpp + pgh;
        nodep = nodep + ph;
        mp = mp + pl;
    } else {
        double sinop, cosop;
        sinCos(nodep, sinop, cosop);
        double alfdp = sinip * sinop;
        double betdp = sinip * cosop;
        const double dalf = ph * cosop + pinc * cosip * sinop;
        const double dbet = -ph * sinop + pinc * cosip * cosop;
        alfdp = alfdp + dalf;
        betdp = betdp + dbet;
        nodep = std::fmod(nodep, kTwoPi);
        double xls = mp + argpp + cosip * nodep;
        const double dls = pl + pgh - pinc * nodep * sinip;
        xls = xls + dls;
        const double xnoh = nodep;
        nodep = std::atan2(alfdp, betdp);
        if (std::fabs(xnoh - nodep) > kPi) {
            if (nodep < xnoh)
                nodep = nodep + kTwoPi;
            else
                nodep = nodep - kTwoPi;
        }
        mp = mp + pl;
        argpp = xls - mp - cosip * nodep;
    }
}

Sgp4Error Sgp4::propagate(double t, StateVector& out) const
{
    // secular gravity and atmospheric drag
    const double xmdf = m_mo + m_mdot * t;
    const double argpdf = m_argpo + m_argpdot * t;
    const double nodedf = m_nodeo + m_nodedot * t;
    double argpm = argpdf;
    double mm = xmdf;
    const double t2 = t * t;
    double nodem = nodedf + m_nodecf * t2;
    double tempa = 1.0 - m_cc1 * t;
    double tempe = m_bstar * m_cc4 * t;
    double templ = m_t2cof * t2;

    if (!m_simple) {
        double sinxmdf, cosxmdf;
        sinCos(xmdf, sinxmdf, cosxmdf);
        const double delomg = m_omgcof * t;
        const double delmtemp = 1.0 + m_eta * cosxmdf;
        const double delm = m_xmcof * (delmtemp * delmtemp * delmtemp - m_delmo);
        const double temp = delomg + delm;
        mm = xmdf + temp;
        double sinmm, cosmm;
        sinCosStep(sinxmdf, cosxmdf, temp, sinmm, cosmm);
        argpm = argpdf - temp;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        tempa = tempa - m_d2 * t2 - m_d3 * t3 - m_d4 * t4;
        tempe = tempe + m_bstar * m_cc5 * (sinmm - m_sinmao);
        templ = templ + m_t3cof * t3 + t4 * (m_t4cof + t * m_t5cof);
    }

    double nm = m_no;
    double em = m_ecco;
    double inclm = m_inclo;
    if (m_deep) {
        double dndt = 0.0;
        deepSecular(t, em, argpm, inclm, mm, nodem, nm, dndt);
    }

    if (nm <= 0.0)
        return Sgp4Error::MeanMotion;
    const double xn = kXke / nm;
    const double am = std::cbrt(xn * xn) * tempa * tempa;
    nm = kXke / (am * std::sqrt(am));
    em = em - tempe;
    if (em >= 1.0 || em < -0.001)
        return Sgp4Error::MeanEccentricity;
    if (em < 1.0e-6)
        em = 1.0e-6;
    mm = mm + m_no * templ;
    double xlm = mm + argpm + nodem;
    nodem = wrapTwoPi(nodem);
    argpm = wrapTwoPi(argpm);
    xlm = wrapTwoPi(xlm);
    mm = wrapTwoPi(xlm - argpm - nodem);

    // lunar and solar periodics
    double ep = em, xincp = inclm, argpp = argpm, nodep = nodem, mp = mm;
    double sinip = m_sinio, cosip = m_cosio;
    double aycof = m_aycof, xlcof = m_xlcof, con41 = m_con41, x1mth2 = m_x1mth2,
           x7thm1 = m_x7thm1;
    if (m_deep) {
        deepPeriodic(t, ep, xincp, nodep, argpp, mp);
        if (xincp < 0.0) {
            xincp = -xincp;
            nodep = nodep + kPi;
            argpp = argpp - kPi;
        }
        if (ep < 0.0 || ep > 1.0)
            return Sgp4Error::PerturbedEccentricity;
        sinCos(xincp, sinip, cosip);
        aycof = -0.5 * kJ3oJ2 * sinip;
        if (std::fabs(cosip + 1.0) > 1.5e-12)
            xlcof = -0.25 * kJ3oJ2 * sinip * (3.0 + 5.0 * cosip) / (1.0 + cosip);
        else
            xlcof = -0.25 * kJ3oJ2 * sinip * (3.0 + 5.0 * cosip) / 1.5e-12;
        const double cosisq = cosip * cosip;
        con41 = 3.0 * cosisq - 1.0;
        x1mth2 = 1.0 - cosisq;
        x7thm1 = 7.0 * cosisq - 1.0;
    }

    // long-period periodics
    double sinargp, cosargp;
    sinCos(argpp, sinargp, cosargp);
    const double axnl = ep * cosargp;
    double temp = 1.0 / (am * (1.0 - ep * ep));
    const double aynl = ep * sinargp + temp * aycof;
    const double xl = mp + argpp + nodep + temp * xlcof * axnl;

    // Kepler's equation
    const double u = wrapTwoPi(xl - nodep);
    double eo1 = u;
    double tem5 = 9999.9;
    double sineo1 = 0.0, coseo1 = 0.0;
    for (int ktr = 1; std::fabs(tem5) >= 1.0e-12 && ktr <= 10; ++ktr) {
        if (ktr == 1)
            sinCos(eo1, sineo1, coseo1);
        else
            sinCosStep(sineo1, coseo1, tem5, sineo1, coseo1);
        tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
        tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
        if (std::fabs(tem5) >= 0.95)
            tem5 = tem5 > 0.0 ? 0.95 : -0.95;
        eo1 = eo1 + tem5;
    }

    // short-period preliminary quantities
    const double ecose = axnl * coseo1 + aynl * sineo1;
    const double esine = axnl * sineo1 - aynl * coseo1;
    const double el2 = axnl * axnl + aynl * aynl;
    const double pl = am * (1.0 - el2);
    if (pl < 0.0)
        return Sgp4Error::SemiLatusRectum;
    const double rl = am * (1.0 - ecose);
    const double rdotl = std::sqrt(am) * esine / rl;
    const double rvdotl = std::sqrt(pl) / rl;
    const double betal = std::sqrt(1.0 - el2);
    temp = esine / (1.0 + betal);
    const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1.0 - 2.0 * sinu * sinu;
    temp = 1.0 / pl;
    const double temp1 = 0.5 * kJ2 * temp;
    const double temp2 = temp1 * temp;

    // short-period periodics
    const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
    const double dsu = -0.25 * temp2 * x7thm1 * sin2u;
    const double xnode = nodep + 1.5 * temp2 * cosip * sin2u;
    const double dinc = 1.5 * temp2 * cosip * sinip * cos2u;
    const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / kXke;
    const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / kXke;

    // orientation vectors
    // u from its sine and cosine, then the short-period steps of u and the inclination.
    double sinsu, cossu, snod, cnod, sini, cosi;
    const double un = 1.0 / std::sqrt(sinu * sinu + cosu * cosu);
    sinCosStep(sinu * un, cosu * un, dsu, sinsu, cossu);
    sinCos(xnode, snod, cnod);
    sinCosStep(sinip, cosip, dinc, sini, cosi);
    const double xmx = -snod * cosi;
    const double xmy = cnod * cosi;
    const double ux = xmx * sinsu + cnod * cossu;
    const double uy = xmy * sinsu + snod * cossu;
    const double uz = sini * sinsu;
    const double vx = xmx * cossu - cnod * sinsu;
    const double vy = xmy * cossu - snod * sinsu;
    const double vz = sini * cossu;

    const double rk = mrt * kRe;
    out.r[0] = rk * ux;
    out.r[1] = rk * uy;
    out.r[2] = rk * uz;
    out.v[0] = (mvt * ux + rvdot * vx) * kVkmPerSec;
    out.v[1] = (mvt * uy + rvdot * vy) * kVkmPerSec;
    out.v[2] = (mvt * uz + rvdot * vz) * kVkmPerSec;

    if (mrt < 1.0)
        return Sgp4Error::Decayed;
    return Sgp4Error::None;
}

}  // namespace zlv::orbit
