#!/usr/bin/env python3
"""Builds the built-in country data file LogbookCountryDataEx.xml.

Sources:
  * cty.csv of Debian's hamradio-files package (MIT licence, see
    station/country/data/SOURCES.txt): every current DXCC entity with its
    prefixes, zones, continent, coordinates (west positive) and the exact
    callsigns ("=CALL") that do not follow their prefix;
  * deleted_entities.py beside this script: the deleted DXCC entities with
    their validity dates, and the start dates of entities that replaced them.

Output (ASCII only; other characters become numeric character references):
  * Main List "Countries001": every DXCC entity, current and deleted;
  * Non-DXCC List "NonDXCCCountries001": "[None]" (maritime and aeronautical
    mobile) and the WAE/CQ regions of cty.csv (its entries marked "*");
  * UniqueCalls001: the exact callsigns whose entity differs from what their
    prefix gives (exact calls that only override zones are left out).

Prefix patterns. The matcher tries the start of a callsign's prefix part from
its full length down to one character and, among the entries that match at a
length, keeps the one whose pattern names the fewest positions. cty.csv's
prefixes nest ("UA" European Russia, "UA9" Asiatic Russia), so a plain "UA.*"
would swallow "UA9". Each list's prefixes are therefore put in a trie and
every entity gets the part of the trie it owns: an exact piece for a node that
has longer prefixes below it, a bracket class for the characters that lead to
no longer prefix, and "P.*" for a leaf. The patterns of one list then never
overlap, so exactly one entity of a pass matches any text.

Usage: countrygen.py [--cty PATH] [--out PATH] [--effective DD-Mon-YYYY]
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from deleted_entities import DELETED_ENTITIES, START_DATES  # noqa: E402

DEFAULT_CTY = "/usr/share/hamradio-files/cty.csv"
ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
DIGITS = "0123456789"

# Names that other names are mapped to when a country is looked up by name; the
# entries carry them so that the alias reaches them.
NAME_OVERRIDES = {
    137: "Republic of Korea (S. Korea)",
    223: "England",
    230: "Fed. Republic of Germany",
    289: "United Nations HQ",
    291: "United States",
    309: "Myanmar",
    408: "Central African Republic",
    414: "Dem. Rep. of Congo",
    422: "The Gambia",
    462: "Republic of South Africa",
    521: "Republic of South Sudan",
}

# Country numbers of the WAE/CQ regions on the Non-DXCC List, by cty.csv's
# primary prefix (without its "*").
NON_DXCC_NUMBERS = {
    "4U1V": 10206,
    "IG9": 10248,
    "IT9": 20248,
    "GM/s": 10279,
    "JW/b": 10259,
    "TA1": 10390,
}

# "[None]": maritime and aeronautical mobile. The patterns search for a
# backslash followed by MM or AM in the formatted callsign (K1ABC\MM).
NONE_PATTERNS = ".*[\\]MM|.*[\\]AM"


def normalise_name(name):
    """The replacements with which a country name is normalised before it is
    compared, applied to the stored names so that both spellings find them."""
    for left, right in (("St.", "Saint"), ("St ", "Saint "), (" and ", " & "),
                        ("I.", "Is."), ("Islands", "Is."), ("Island", "Is."),
                        ("Federal", "Fed."), ("Democratic", "Dem."),
                        ("Republic", "Rep.")):
        while left in name:
            name = name.replace(left, right, 1)
    return name


def format_coordinate(value, positive, negative):
    letter = positive if value >= 0 else negative
    return "%.4f%s" % (abs(value), letter)


class Entity:
    def __init__(self):
        self.arrl_prefix = ""
        self.name = ""
        self.dxcc = 0
        self.number = 0
        self.continent = ""
        self.cq = ""
        self.itu = ""
        self.lat = ""
        self.lon = ""
        self.prefixes = []
        self.patterns = []
        self.exact = []
        self.deleted = False
        self.start = ""
        self.end = ""
        self.comment = ""
        self.cq_name = ""
        self.wae_name = ""


def strip_overrides(token):
    return re.sub(r"\(.*?\)|\[.*?\]|<.*?>|\{.*?\}|~.*?~", "", token)


def read_cty(path):
    current, regions = [], []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            fields = line.rstrip(";").split(",")
            if len(fields) < 10:
                raise SystemExit("cty.csv: short line: " + line)
            e = Entity()
            primary = fields[0]
            region = primary.startswith("*")
            e.arrl_prefix = primary.lstrip("*")
            e.name = fields[1]
            e.dxcc = int(fields[2])
            e.continent = fields[3]
            e.cq = str(int(fields[4]))
            e.itu = str(int(fields[5]))
            e.lat = format_coordinate(float(fields[6]), "N", "S")
            e.lon = format_coordinate(-float(fields[7]), "E", "W")
            for token in fields[9].split():
                token = strip_overrides(token)
                if token.startswith("="):
                    call = token[1:]
                    if re.search(r"[0-9]", call) and re.search(r"[A-Z]", call):
                        e.exact.append(call)
                elif token and token not in e.prefixes:
                    e.prefixes.append(token)
            (regions if region else current).append(e)
    return current, regions


def class_text(chars):
    """A bracket class for a set of characters, letters first, in ranges."""
    order = [c for c in ALPHABET if c in chars]
    parts, i = [], 0
    while i < len(order):
        j = i
        while (j + 1 < len(order) and ALPHABET.index(order[j + 1]) == ALPHABET.index(order[j]) + 1
               and order[j + 1].isdigit() == order[i].isdigit()):
            j += 1
        if j - i >= 2:
            parts.append(order[i] + "-" + order[j])
        else:
            parts.extend(order[i:j + 1])
        i = j + 1
    return "[" + "".join(parts) + "]"


def partition(entities):
    """Gives each entity the patterns of the trie nodes it owns. An entity may
    share a prefix with others (deleted entities do); it then owns it too."""
    owners = {}
    for e in entities:
        for p in e.prefixes:
            owners.setdefault(p, [])
            if e not in owners[p]:
                owners[p].append(e)
    nodes = set()
    for p in owners:
        for i in range(1, len(p) + 1):
            nodes.add(p[:i])
    children = {}
    for n in nodes:
        if len(n) > 1:
            children.setdefault(n[:-1], set()).add(n[-1])

    def same(a, b):
        return a is not None and b is not None and sorted(map(id, a)) == sorted(map(id, b))

    def uniform(node, own):
        """True when every prefix at or below the node belongs to the owners."""
        if node in owners and not same(owners[node], own):
            return False
        return all(uniform(node + c, own) for c in children.get(node, ()))

    def visit(node, inherited):
        own = owners.get(node, inherited)
        # Longer prefixes of the same owners add nothing to a shorter one.
        folded = {c for c in children.get(node, ()) if own and uniform(node + c, own)}
        kids = set(children.get(node, ())) - folded
        if own:
            if not kids:
                for e in own:
                    e.patterns.append(node + ".*")
            else:
                allowed = set(ALPHABET) - kids
                # After a digit the prefix part goes on with digits only,
                # unless a special prefix (a prefix of the data) extends it.
                if re.search(r"[0-9]", node):
                    allowed = (allowed & set(DIGITS)) | folded
                for e in own:
                    e.patterns.append(node)
                    if allowed:
                        e.patterns.append(node + class_text(allowed) + ".*")
        for c in sorted(kids, key=ALPHABET.index):
            visit(node + c, own)

    for first in sorted({n[0] for n in nodes}, key=ALPHABET.index):
        visit(first, None)


def match_pattern(text, pattern):
    """Whole-text match of the pattern subset this generator writes: plain
    characters, bracket classes with ranges, and a final ".*"."""
    if not text:
        return False
    i = p = 0
    text = text.upper()
    while p < len(pattern):
        if pattern[p] == "." and pattern[p + 1:p + 2] == "*":
            return i > 0
        if pattern[p] == ".":
            return i == len(text) and i > 0
        if i >= len(text):
            return False
        if pattern[p] == "[":
            close = pattern.find("]", p)
            close = len(pattern) if close < 0 else close
            items, k, ok = pattern[p + 1:close], 0, False
            while k < len(items):
                if k + 2 < len(items) and items[k + 1] == "-":
                    ok |= items[k] <= text[i] <= items[k + 2]
                    k += 3
                else:
                    ok |= items[k] == text[i]
                    k += 1
            if not ok:
                return False
            p = close + 1
        elif pattern[p] == "/":
            return False
        else:
            if pattern[p] != text[i]:
                return False
            p += 1
        i += 1
    return i == len(text)


def pattern_length(pattern):
    count, p = 0, 0
    while p < len(pattern) and pattern[p] != ".":
        if pattern[p] == "[":
            close = pattern.find("]", p)
            p = len(pattern) if close < 0 else close + 1
            count += 1
            continue
        if pattern[p].isalnum():
            count += 1
        p += 1
    return count


def qualifies(pattern):
    """A pattern that mixes letters and digits in the way that makes it a
    special prefix: a digit before any letter, or a letter after a digit."""
    letter = digit = False
    p = 0
    in_class = False
    while p < len(pattern) and pattern[p] != ".":
        ch = pattern[p]
        if ch == "[":
            in_class = True
        elif ch == "]":
            in_class = False
        elif in_class and ch == "-":
            p += 2
            continue
        elif ch.isdigit():
            if not letter:
                return True
            digit = True
        elif ch.isalpha():
            if digit:
                return True
            letter = True
        p += 1
    return False


def special_length(text, rows):
    if not text:
        return 0
    best = 0
    for b in range(1, min(len(text), 13) + 1):
        if any(match_pattern(text[:b], r) and pattern_length(r) == b for r in rows):
            best = b
    if best:
        while best < len(text) and text[best].isdigit():
            best += 1
    return best


def first_digit(s, start=0):
    return next((i for i in range(start, len(s)) if s[i].isdigit()), -1)


def cut_after_digits(s, start):
    d = first_digit(s, start)
    if d < 0:
        return s
    e = d
    while e < len(s) and s[e].isdigit():
        e += 1
    return s[:e]


def analyse(call, rows):
    """Prefix, base call and suffix of a callsign, as the station library cuts it."""
    w = call.strip().replace("\u00d8", "0").replace("-", "/")
    p = b = s = ""
    k = w.rfind("/")
    if k < 0:
        k = w.rfind("\\")
    if k < 0:
        b = w
    else:
        t, w = w[k + 1:], w[:k]
        has_both = re.search(r"[0-9]", t) and re.search(r"[A-Za-z]", t)
        if (special_length(t, rows) and first_digit(t) > 1) or has_both:
            b, p = t, w
        else:
            s, b = t, w
    if not p:
        w = b
        k = w.rfind("/")
        if k < 0:
            k = w.rfind("\\")
        if k >= 0:
            n = special_length(w, rows)
            if n > k:
                p = w[:n]
            else:
                p, b = w[:k], w[k + 1:]
        else:
            p = b
            n = special_length(p, rows)
            if 1 <= n <= 4:
                p = p[:n]
            elif first_digit(p) >= 0:
                p = cut_after_digits(p, 1) if first_digit(p, 1) >= 0 else p
    if len(p) > len(b):
        if first_digit(p) > 0 and first_digit(b) > 0:
            p, b = b, p
        elif first_digit(p) >= 0 and not re.search(r"[A-Za-z]", b) and not s:
            s, b, p = b, p, ""
        else:
            d = first_digit(p[1:])
            if d > 0 and first_digit(b) > 0 and len(p) > d + 1:
                p, b = b, p
    if b:
        k = b.find("/")
        if k < 0:
            k = b.find("\\")
        if k >= 0 and not s:
            s, b = b[k + 1:], b[:k]
    if len(s) >= 1 and len(b) == 1 and len(p) > 1:
        if len(s) > 1:
            p, b, s = s, p, b
        else:
            s, b = b + "/" + s, p
            n = special_length(b, rows)
            p = b[:n] if n else cut_after_digits(b, 0)
    if (not p or b.startswith(p)) and s in ("F", "G", "I", "BV"):
        p, s = s, ""
    if not b.startswith(p) and p and not p[-1].isdigit():
        p += "1"
    return p, b, s


def longest_prefix_owner(call, table):
    for i in range(len(call), 0, -1):
        if call[:i] in table:
            return table[call[:i]]
    return None


def build(cty_path):
    current, regions = read_cty(cty_path)
    by_dxcc = {e.dxcc: e for e in current}
    if len(by_dxcc) != len(current):
        raise SystemExit("cty.csv: an entity number occurs twice")

    for e in current:
        e.name = NAME_OVERRIDES.get(e.dxcc, normalise_name(e.name))
        e.number = e.dxcc
        e.start = START_DATES.get(e.dxcc, "")

    deleted = []
    for row in DELETED_ENTITIES:
        (dxcc, arrl, name, cont, cq, itu, lat, lon, prefixes, start, end) = row
        if dxcc in by_dxcc:
            raise SystemExit("deleted entity %d is current in cty.csv" % dxcc)
        e = Entity()
        e.dxcc = e.number = dxcc
        e.arrl_prefix = arrl
        e.name = name + " [deleted]"
        e.continent, e.cq, e.itu = cont, str(cq), str(itu)
        e.lat = format_coordinate(lat, "N", "S")
        e.lon = format_coordinate(lon, "E", "W")
        e.prefixes = prefixes.split() if prefixes else []
        e.start, e.end = start, end
        e.deleted = True
        deleted.append(e)

    main = sorted(current + deleted, key=lambda x: x.dxcc)
    partition(current)
    partition(deleted)

    none = Entity()
    none.name = "[None]"
    none.comment = "Maritime and aeronautical mobile"
    none.patterns = NONE_PATTERNS.split("|")
    for e in regions:
        e.number = NON_DXCC_NUMBERS[e.arrl_prefix]
        e.name = normalise_name(e.name)
        e.cq_name = e.wae_name = e.name
    partition(regions)
    nondxcc = [none] + sorted(regions, key=lambda x: x.number)

    # An exact callsign becomes a unique call when the prefix part that the
    # station library cuts from it would give another entity, or none.
    rows = []
    for e in main:
        for q in e.patterns:
            if qualifies(q) and q not in rows:
                rows.append(q)
    table = {}
    for e in current:
        for p in e.prefixes:
            table[p] = e.dxcc
    names = {e.dxcc: e.name for e in main}
    unique, seen = [], set()
    for e in current + regions:
        for call in e.exact:
            if call in seen:
                continue
            prefix = analyse(call, rows)[0].upper()
            if longest_prefix_owner(prefix, table) == e.dxcc:
                continue
            seen.add(call)
            unique.append((call, names[e.dxcc], e.dxcc))
    unique.sort()
    return main, nondxcc, unique


def check(main, nondxcc):
    """Every prefix of every list, and every text one character longer that
    the prefix part can take, is matched by the entities that own its longest
    prefix and by no other entity of its pass."""
    def matches(text, pattern):
        i = p = 0
        while p < len(pattern):
            if pattern[p:] == ".*":
                return i > 0
            if i >= len(text):
                return False
            if pattern[p] == "[":
                close = pattern.index("]", p)
                items, k, ok = pattern[p + 1:close], 0, False
                while k < len(items):
                    if k + 2 < len(items) and items[k + 1] == "-":
                        ok |= items[k] <= text[i] <= items[k + 2]
                        k += 3
                    else:
                        ok |= items[k] == text[i]
                        k += 1
                if not ok:
                    return False
                p = close + 1
            else:
                if pattern[p] != text[i]:
                    return False
                p += 1
            i += 1
        return i == len(text)

    passes = ([e for e in main if not e.deleted], [e for e in main if e.deleted], nondxcc[1:])
    for entries in passes:
        owners = {}
        for e in entries:
            for p in e.prefixes:
                owners.setdefault(p, []).append(e)
        for p in owners:
            tails = DIGITS if re.search(r"[0-9]", p) else ALPHABET
            for text in [p] + [p + c for c in tails]:
                expect = next(owners[text[:i]] for i in range(len(text), 0, -1) if text[:i] in owners)
                hits = [x for x in entries if any(matches(text, q) for q in x.patterns)]
                if sorted(map(id, hits)) != sorted(map(id, expect)):
                    raise SystemExit("pattern check failed for %s: %s instead of %s"
                                     % (text, [x.name for x in hits], [x.name for x in expect]))


def xml_attr(value):
    out = []
    for ch in value:
        if ch == "&":
            out.append("&amp;")
        elif ch == "<":
            out.append("&lt;")
        elif ch == ">":
            out.append("&gt;")
        elif ch == '"':
            out.append("&quot;")
        elif 32 <= ord(ch) < 127:
            out.append(ch)
        else:
            out.append("&#%d;" % ord(ch))
    return "".join(out)


def banner(file_name, created):
    lines = [" ",
             "===================== WARNING ==========================",
             "| The contents of this file must not be changed if the |",
             "| program is to operate correctly. To avoid problems,  |",
             "| please do NOT edit this file.                        |",
             "========================================================",
             " ",
             "Filename ..: %s" % file_name,
             "Created ...: %s" % created,
             "Computer ..: ",
             "Username ..: ",
             "Program ...: countrygen.py",
             " "]
    width = max(len(x) for x in lines)
    return "".join("<!-- %s -->\n" % x.ljust(width) for x in lines)


def write(path, main, nondxcc, unique, effective):
    title = effective + " 00:00 UTC"
    created = effective + " 00:00"
    out = ['<?xml version="1.0"?>\n', banner(os.path.basename(path), created)]
    out.append('<zelvane xml:lang="EN" Description="Countries Data" Created="%s">\n' % created)
    for element, description, entries in (("Countries001", "Main List", main),
                                          ("NonDXCCCountries001", "Non-DXCC List", nondxcc)):
        out.append('\t<%s Title="%s" Description="%s">\n' % (element, title, description))
        for e in entries:
            attrs = [("ARRLPrefix", e.arrl_prefix), ("Comment", e.comment),
                     ("Continent", e.continent), ("Country", e.name), ("CQZone", e.cq),
                     ("DXCC", str(e.dxcc)), ("ZLV_Country", str(e.number)),
                     ("ITUZone", e.itu), ("Latitude", e.lat), ("Longitude", e.lon),
                     ("PrefixList", "|".join(e.patterns)),
                     ("Status", "Deleted" if e.deleted else "Active"),
                     ("StartDate", e.start), ("EndDate", e.end),
                     ("GeoID", ""), ("Wiki", ""), ("CQ_Name", e.cq_name),
                     ("WAE_Name", e.wae_name), ("Buro", "N")]
            out.append("\t\t<item %s/>\n" % " ".join('%s="%s"' % (k, xml_attr(v)) for k, v in attrs))
        out.append("\t</%s>\n" % element)
    out.append('\t<UniqueCalls001 Title="%s">\n' % title)
    for call, name, dxcc in unique:
        attrs = [("Callsign", call), ("Country", name), ("QSL", ""), ("DXCC", str(dxcc)),
                 ("IOTA", ""), ("Enable", "1"), ("EndDate", ""), ("StartDate", "")]
        out.append("\t\t<item %s/>\n" % " ".join('%s="%s"' % (k, xml_attr(v)) for k, v in attrs))
    out.append("\t</UniqueCalls001>\n")
    out.append("</zelvane>\n")
    text = "".join(out)
    text.encode("ascii")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def main_program():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "station", "country", "data",
                                                "LogbookCountryDataEx.xml"))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cty", default=DEFAULT_CTY)
    parser.add_argument("--out", default=default_out)
    parser.add_argument("--effective", default="02-May-2023",
                        help="effective date of the data as DD-Mon-YYYY (the cty.csv edition)")
    args = parser.parse_args()
    main, nondxcc, unique = build(args.cty)
    check(main, nondxcc)
    write(args.out, main, nondxcc, unique, args.effective)
    print("%s: %d Main List entries (%d deleted), %d Non-DXCC entries, %d unique calls"
          % (args.out, len(main), sum(1 for e in main if e.deleted), len(nondxcc), len(unique)))


if __name__ == "__main__":
    main_program()
