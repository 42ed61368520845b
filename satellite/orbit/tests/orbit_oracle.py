"""Independent answers for the orbit engine's tests.
  orbit_oracle.py topo REQUEST.json    satellites: skyfield's SGP4 topocentric positions
  orbit_oracle.py bodies REQUEST.json  Sun and Moon: ephem's topocentric positions
  orbit_oracle.py passes REQUEST.json  rise and set times: skyfield's event search
A request holds "tle" ([name, line1, line2]), "observers" ([lat, lon, height m]) and
"times" (seconds since 1970 UTC); passes also "start" and "days".
Output: one line per observer and time: azimuth elevation (degrees) range (km) and
range rate (km/s); for passes: "rise" or "set" and the time in seconds since 1970."""
import json
import math
import sys
from datetime import datetime, timezone

mode, path = sys.argv[1], sys.argv[2]
req = json.load(open(path))


def timescale():
    from skyfield.api import load
    # A fixed TT-UT1 equal to TT-UTC, so that UT1 = UTC as the engine assumes.
    return load.timescale(delta_t=69.184)


def when(ts, unix):
    return ts.utc(datetime.fromtimestamp(unix, tz=timezone.utc))


if mode == "topo":
    from skyfield.api import EarthSatellite, wgs84
    ts = timescale()
    sat = EarthSatellite(req["tle"][1], req["tle"][2], req["tle"][0], ts)
    for lat, lon, h in req["observers"]:
        site = wgs84.latlon(lat, lon, elevation_m=h)
        for unix in req["times"]:
            t = when(ts, unix)
            rel = (sat - site).at(t)
            alt, az, dist = rel.altaz()
            r = rel.position.km
            v = rel.velocity.km_per_s
            rr = sum(r[i] * v[i] for i in range(3)) / math.sqrt(sum(x * x for x in r))
            print("%.6f %.6f %.4f %.6f" % (az.degrees, alt.degrees, dist.km, rr))
elif mode == "bodies":
    import ephem
    for lat, lon, h in req["observers"]:
        for name in ("SUN", "MOON"):
            for unix in req["times"]:
                o = ephem.Observer()
                o.lat, o.lon, o.elevation = str(lat), str(lon), h
                o.pressure = 0
                o.date = ephem.Date(datetime.fromtimestamp(unix, tz=timezone.utc).replace(tzinfo=None))
                b = ephem.Sun() if name == "SUN" else ephem.Moon()
                b.compute(o)
                print("%s %.6f %.6f" % (name, math.degrees(b.az), math.degrees(b.alt)))
elif mode == "passes":
    from skyfield.api import EarthSatellite, wgs84
    ts = timescale()
    sat = EarthSatellite(req["tle"][1], req["tle"][2], req["tle"][0], ts)
    lat, lon, h = req["observers"][0]
    site = wgs84.latlon(lat, lon, elevation_m=h)
    t0 = when(ts, req["start"])
    t1 = when(ts, req["start"] + req["days"] * 86400)
    times, events = sat.find_events(site, t0, t1, altitude_degrees=0.0)
    for t, e in zip(times, events):
        if e == 1:
            continue
        unix = (t.tt - 2440587.5) * 86400.0 - 69.184
        print("%s %.3f" % ("rise" if e == 0 else "set", unix))
