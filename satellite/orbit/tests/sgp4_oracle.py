"""Runs the verification element sets through the installed python3-sgp4 and prints,
for every case, the time and error code of the first propagation that fails along the
verification schedule (start, start+step, ..., stop), or "none".
Usage: sgp4_oracle.py SGP4-VER.TLE"""
import sys
from sgp4.api import Satrec, WGS72

lines = [l.rstrip("\n") for l in open(sys.argv[1]) if not l.startswith("#")]
l1 = None
for line in lines:
    if line.startswith("1 "):
        l1 = line
    elif line.startswith("2 ") and l1:
        l2 = line[:69]
        start, stop, step = (float(x) for x in line[69:].split())
        sat = Satrec.twoline2rv(l1[:69], l2, WGS72)
        num = l1[2:7].strip()
        times = [0.0]
        t = start
        if abs(t) > 1e-8:
            t -= step
        while t < stop:
            t = min(t + step, stop)
            times.append(t)
        result = "none"
        for t in times:
            e, r, v = sat.sgp4_tsince(t)
            if e != 0:
                result = "%.8f %d" % (t, e)
                break
        print(num, result)
        l1 = None
