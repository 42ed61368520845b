// The published SGP4/SDP4 verification set, as shipped by python3-sgp4: every element set
// of SGP4-VER.TLE propagated along its schedule must reproduce the expected positions and
// velocities of tcppver.out within 1 m and 1 mm/s, and the cases that end in an error must
// end in the same error at the same time as the reference propagator.

#include "satellite/orbit/Sgp4.h"
#include "satellite/orbit/TwoLineElements.h"
#include "satellite/orbit/tests/OracleRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace zlv::orbit;

namespace {

struct Case {
    std::string line1, line2;
    std::string num;
    double start = 0, stop = 0, step = 0;
};

struct Expected {
    double t;
    double r[3], v[3];
};

std::string packageFile(const std::string& name)
{
    const std::string list = runCommand("dpkg -L python3-sgp4");
    std::istringstream in(list);
    std::string line;
    while (std::getline(in, line))
        if (line.size() >= name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0)
            return line;
    return {};
}

std::vector<Case> readCases(const std::string& path)
{
    std::vector<Case> cases;
    std::ifstream in(path);
    std::string line, l1;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("1 ", 0) == 0) {
            l1 = line;
        } else if (line.rfind("2 ", 0) == 0 && !l1.empty()) {
            Case c;
            c.line1 = l1.substr(0, 69);
            c.line2 = line.substr(0, 69);
            std::istringstream rest(line.substr(69));
            rest >> c.start >> c.stop >> c.step;
            std::string n = l1.substr(2, 5);
            c.num = std::to_string(std::stol(n));
            cases.push_back(c);
            l1.clear();
        }
    }
    return cases;
}

// The expected blocks in file order (a satellite may appear twice).
std::vector<std::pair<std::string, std::vector<Expected>>> readExpected(const std::string& path)
{
    std::vector<std::pair<std::string, std::vector<Expected>>> out;
    std::ifstream in(path);
    std::string line, current;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        if (line.find("xx") != std::string::npos) {
            s >> current;
            out.push_back({current, {}});
            continue;
        }
        Expected e{};
        if (!out.empty() && (s >> e.t >> e.r[0] >> e.r[1] >> e.r[2] >> e.v[0] >> e.v[1] >> e.v[2]))
            out.back().second.push_back(e);
    }
    return out;
}

// The schedule of the verification driver: the epoch, then start..stop by step.
std::vector<double> schedule(const Case& c)
{
    std::vector<double> times{0.0};
    double t = c.start;
    if (std::fabs(t) > 1e-8)
        t -= c.step;
    while (t < c.stop) {
        t = std::min(t + c.step, c.stop);
        times.push_back(t);
    }
    return times;
}

}  // namespace

TEST(Sgp4Verification, MatchesPublishedVectorsAndErrors)
{
    const std::string tleFile = packageFile("/SGP4-VER.TLE");
    const std::string outFile = packageFile("/tcppver.out");
    ASSERT_FALSE(tleFile.empty()) << "python3-sgp4 with its verification set is not installed";
    ASSERT_FALSE(outFile.empty());
    const std::vector<Case> cases = readCases(tleFile);
    const auto expected = readExpected(outFile);
    ASSERT_GE(cases.size(), 30u);

    // The reference propagator's first error along each schedule.
    std::vector<std::pair<double, int>> oracleErrors;
    {
        const std::string script = std::string(ZLV_ORBIT_TEST_DIR) + "/sgp4_oracle.py";
        std::istringstream res(runCommand("/usr/bin/python3 " + script + " " + tleFile));
        std::string num, first;
        while (res >> num >> first) {
            if (first == "none") {
                oracleErrors.push_back({0.0, 0});
            } else {
                int code = 0;
                res >> code;
                oracleErrors.push_back({std::stod(first), code});
            }
        }
    }
    ASSERT_EQ(oracleErrors.size(), cases.size());
    ASSERT_EQ(expected.size(), cases.size());

    int deep = 0, near = 0, errorCases = 0, compared = 0;
    for (size_t ci = 0; ci < cases.size(); ++ci) {
        const Case& c = cases[ci];
        SCOPED_TRACE("case " + c.num);
        ASSERT_EQ(expected[ci].first, c.num);
        TwoLineElements tle;
        ASSERT_EQ(parseTwoLineElements(c.line1, c.line2, tle, false), TleProblem::None);
        Sgp4 sat;
        const Sgp4Error initError = sat.init(tle.elements);
        (sat.isDeepSpace() ? deep : near)++;
        const auto [errTime, errCode] = oracleErrors[ci];
        if (errCode != 0)
            ++errorCases;

        // The schedule up to the first error.
        std::vector<double> times = schedule(c);
        double firstError = -1e300;
        int myCode = 0;
        for (double t : times) {
            StateVector sv;
            const Sgp4Error e = (t == 0.0 && initError != Sgp4Error::None) ? initError : sat.propagate(t, sv);
            if (e != Sgp4Error::None) {
                firstError = t;
                myCode = static_cast<int>(e);
                break;
            }
        }
        EXPECT_EQ(myCode, errCode);
        if (errCode != 0) {
            EXPECT_NEAR(firstError, errTime, 1e-6);
        }

        // Every printed state that the reference propagated without error.
        const auto& exp = expected[ci].second;
        ASSERT_FALSE(exp.empty());
        for (const Expected& e : exp) {
            if (errCode != 0 && e.t >= errTime - 1e-9 && !(e.t == 0.0 && errTime > 0.0))
                continue;  // the reference printed a stale vector for a failed epoch
            StateVector sv;
            const Sgp4Error err = sat.propagate(e.t, sv);
            if (err == Sgp4Error::Decayed && errCode == static_cast<int>(Sgp4Error::Decayed))
                continue;
            ASSERT_EQ(err, Sgp4Error::None) << "t=" << e.t;
            double dr = 0, dv = 0;
            for (int i = 0; i < 3; ++i) {
                dr = std::max(dr, std::fabs(sv.r[i] - e.r[i]));
                dv = std::max(dv, std::fabs(sv.v[i] - e.v[i]));
            }
            EXPECT_LT(dr, 1e-3) << "position off by " << dr * 1000 << " m at t=" << e.t;
            EXPECT_LT(dv, 1e-6) << "velocity off by " << dv * 1e6 << " mm/s at t=" << e.t;
            ++compared;
        }
    }
    // The set covers both models and several failing cases.
    EXPECT_GE(deep, 10);
    EXPECT_GE(near, 8);
    EXPECT_GE(errorCases, 3);
    EXPECT_GT(compared, 500);
}

TEST(Sgp4Verification, ResonanceIntegratorGivesSameAnswerInAnyOrder)
{
    // A 12-hour resonant orbit: asking the times backwards, forwards and mixed must not
    // change the answer (the integrator state is resumed or restarted as needed).
    TwoLineElements tle;
    ASSERT_EQ(parseTwoLineElements("1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813",
                                   "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656",
                                   tle, false),
              TleProblem::None);
    Sgp4 a;
    a.init(tle.elements);
    const double times[] = {2880.0, 120.0, 1440.0, -720.0, 2000.0, 5.0};
    std::vector<StateVector> fwd;
    for (double t : times) {
        StateVector sv;
        ASSERT_EQ(a.propagate(t, sv), Sgp4Error::None);
        fwd.push_back(sv);
    }
    for (int i = 5; i >= 0; --i) {
        Sgp4 fresh;
        fresh.init(tle.elements);
        StateVector sv;
        ASSERT_EQ(fresh.propagate(times[i], sv), Sgp4Error::None);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(sv.r[k], fwd[i].r[k], 1e-7) << times[i];
    }
}
