// Peer figures from satellite.js on the bench's element sets (run with node from the
// folder where satellite.js was installed). Arguments: folder epoch lat lon height.
// Prints near_ns, deep_ns (per propagation, one day at one-minute steps) and
// near_pass_ms, deep_pass_ms (processor time; next AOS and LOS of every satellite by a 60 s scan over
// the search span with bisection to 0.01 s, using satellite.js for every position).
const fs = require('fs');

async function main() {
  const satellite = await import('satellite.js');
  const [dir, epochS, latS, lonS, hS] = process.argv.slice(2);
  const epoch = Number(epochS);
  const site = { latitude: Number(latS) * Math.PI / 180, longitude: Number(lonS) * Math.PI / 180, height: Number(hS) / 1000 };

  function read(file) {
    const l = fs.readFileSync(file, 'utf8').split('\n');
    const out = [];
    for (let i = 0; i + 2 < l.length; i += 3) out.push(satellite.twoline2satrec(l[i + 1], l[i + 2]));
    return out;
  }

  function propagation(sats) {
    let best = Infinity, sum = 0;
    for (let rep = 0; rep < 3; ++rep) {
      const c0 = process.cpuUsage();
      for (const s of sats) {
        for (let k = 0; k < 1441; ++k) {
          const pv = satellite.sgp4(s, k);
          if (pv && pv.position) sum += pv.position.x;
        }
      }
      const c = process.cpuUsage(c0);
      const ns = (c.user + c.system) * 1000 / (sats.length * 1441);
      best = Math.min(best, ns);
    }
    return [best, sum];
  }

  function elevation(s, unix) {
    const jd = unix / 86400 + 2440587.5;
    const pv = satellite.sgp4(s, (jd - s.jdsatepoch) * 1440);
    if (!pv || !pv.position) return NaN;
    const ecf = satellite.eciToEcf(pv.position, satellite.gstime(jd));
    return satellite.ecfToLookAngles(site, ecf).elevation;
  }

  function crossing(s, t, rising, span) {
    let e = elevation(s, t);
    const beyond = (x) => rising ? x > 0 : x <= 0;
    if (isNaN(e)) return -1;
    if (beyond(e)) return t;
    for (const end = t + span; t < end; t += 60) {
      const en = elevation(s, t + 60);
      if (isNaN(en)) return -1;
      if (beyond(en)) {
        let lo = t, hi = t + 60;
        while (hi - lo > 0.01) { const m = (lo + hi) / 2; if (beyond(elevation(s, m))) hi = m; else lo = m; }
        return hi;
      }
    }
    return -1;
  }

  function passes(sats, spanDays) {
    const c0 = process.cpuUsage();
    let found = 0;
    for (const s of sats) {
      let aos = crossing(s, epoch, true, spanDays * 86400);
      if (aos >= 0) { crossing(s, aos, false, spanDays * 86400); ++found; }
    }
    const c = process.cpuUsage(c0);
    return (c.user + c.system) / 1000;
  }

  const near = read(dir + '/near.tle'), deep = read(dir + '/deep.tle');
  console.log('near_ns', propagation(near)[0]);
  console.log('deep_ns', propagation(deep)[0]);
  console.log('near_pass_ms', passes(near, 2));
  console.log('deep_pass_ms', passes(deep, 3));
}
main().catch((e) => { console.error(String(e)); process.exit(1); });
