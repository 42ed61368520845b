"""Peer figures from python3-sgp4 (pure Python in Debian) on the bench's element sets.
Arguments: folder epoch lat lon height. Prints near_ns, deep_ns (per propagation, one
day at one-minute steps) and near_pass_ms, deep_pass_ms (next AOS and LOS of every
satellite by a 60 s scan with bisection to 0.01 s). Being slow, it measures a sample of
the satellites and scales the figures to all of them."""
import math
import sys
import time

from sgp4.api import Satrec, WGS72

folder, epoch, lat, lon, h = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
SAMPLE = 40
A, F = 6378.137, 1 / 298.257223563
E2 = F * (2 - F)
la, lo = math.radians(lat), math.radians(lon)
N = A / math.sqrt(1 - E2 * math.sin(la) ** 2)
OBS = ((N + h / 1000) * math.cos(la) * math.cos(lo), (N + h / 1000) * math.cos(la) * math.sin(lo),
       (N * (1 - E2) + h / 1000) * math.sin(la))
UP = (math.cos(la) * math.cos(lo), math.cos(la) * math.sin(lo), math.sin(la))


def read(path):
    lines = open(path).read().split("\n")
    return [Satrec.twoline2rv(lines[i + 1], lines[i + 2], WGS72) for i in range(0, len(lines) - 2, 3)]


def gmst(jd):
    t = (jd - 2451545.0) / 36525.0
    s = -6.2e-6 * t ** 3 + 0.093104 * t * t + (876600.0 * 3600 + 8640184.812866) * t + 67310.54841
    return math.fmod(math.radians(s) / 240.0, 2 * math.pi)


def elevation(sat, unix):
    jd = unix / 86400.0 + 2440587.5
    e, r, v = sat.sgp4(math.floor(jd), jd - math.floor(jd))
    if e:
        return float("nan")
    g = gmst(jd)
    x = math.cos(g) * r[0] + math.sin(g) * r[1] - OBS[0]
    y = -math.sin(g) * r[0] + math.cos(g) * r[1] - OBS[1]
    z = r[2] - OBS[2]
    return math.asin((x * UP[0] + y * UP[1] + z * UP[2]) / math.sqrt(x * x + y * y + z * z))


def crossing(sat, t, rising, span):
    beyond = (lambda x: x > 0) if rising else (lambda x: x <= 0)
    e = elevation(sat, t)
    if e != e:
        return -1
    if beyond(e):
        return t
    end = t + span
    while t < end:
        en = elevation(sat, t + 60)
        if en != en:
            return -1
        if beyond(en):
            lo, hi = t, t + 60
            while hi - lo > 0.01:
                m = (lo + hi) / 2
                if beyond(elevation(sat, m)):
                    hi = m
                else:
                    lo = m
            return hi
        t += 60
    return -1


def propagation(sats):
    best = float("inf")
    for _ in range(3):
        t0 = time.process_time()
        for s in sats:
            for k in range(1441):
                s.sgp4_tsince(float(k))
        best = min(best, (time.process_time() - t0) * 1e9 / (len(sats) * 1441))
    return best


def passes(sats, days, total):
    t0 = time.process_time()
    for s in sats:
        aos = crossing(s, epoch, True, days * 86400)
        if aos >= 0:
            crossing(s, aos, False, days * 86400)
    return (time.process_time() - t0) * 1e3 * total / len(sats)


near, deep = read(folder + "/near.tle"), read(folder + "/deep.tle")
print("near_ns", propagation(near[:SAMPLE]))
print("deep_ns", propagation(deep[:SAMPLE]))
print("near_pass_ms", passes(near[:SAMPLE], 2, len(near)))
print("deep_pass_ms", passes(deep[:SAMPLE], 3, len(deep)))
