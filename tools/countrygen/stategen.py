#!/usr/bin/env python3
"""Builds the built-in US state data file LogbookStateData.xml.

The three lists are public facts: the 50 states with their two-letter postal
abbreviations (in order of the abbreviation), the territories and associated
states, and the military post abbreviations. The military list keeps its four
"AE" rows in the order that makes "AE" read as "Armed Forces Middle East".

Usage: stategen.py [--out PATH]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from countrygen import banner, xml_attr  # noqa: E402

CREATED = "22-Oct-2016 00:00"

STATES = [
    ("AK", "Alaska"), ("AL", "Alabama"), ("AR", "Arkansas"), ("AZ", "Arizona"),
    ("CA", "California"), ("CO", "Colorado"), ("CT", "Connecticut"), ("DE", "Delaware"),
    ("FL", "Florida"), ("GA", "Georgia"), ("HI", "Hawaii"), ("IA", "Iowa"),
    ("ID", "Idaho"), ("IL", "Illinois"), ("IN", "Indiana"), ("KS", "Kansas"),
    ("KY", "Kentucky"), ("LA", "Louisiana"), ("MA", "Massachusetts"), ("MD", "Maryland"),
    ("ME", "Maine"), ("MI", "Michigan"), ("MN", "Minnesota"), ("MO", "Missouri"),
    ("MS", "Mississippi"), ("MT", "Montana"), ("NC", "North Carolina"), ("ND", "North Dakota"),
    ("NE", "Nebraska"), ("NH", "New Hampshire"), ("NJ", "New Jersey"), ("NM", "New Mexico"),
    ("NV", "Nevada"), ("NY", "New York"), ("OH", "Ohio"), ("OK", "Oklahoma"),
    ("OR", "Oregon"), ("PA", "Pennsylvania"), ("RI", "Rhode Island"), ("SC", "South Carolina"),
    ("SD", "South Dakota"), ("TN", "Tennessee"), ("TX", "Texas"), ("UT", "Utah"),
    ("VA", "Virginia"), ("VT", "Vermont"), ("WA", "Washington"), ("WI", "Wisconsin"),
    ("WV", "West Virginia"), ("WY", "Wyoming"),
]

TERRITORIES = [
    ("AS", "American Samoa"), ("DC", "District of Columbia"),
    ("FM", "Federated States of Micronesia"), ("GU", "Guam"), ("MH", "Marshall Islands"),
    ("MP", "Northern Mariana Islands"), ("PW", "Palau"), ("PR", "Puerto Rico"),
    ("VI", "Virgin Islands"),
]

MILITARY = [
    ("AE", "Armed Forces Africa"), ("AA", "Armed Forces Americas"),
    ("AE", "Armed Forces Canada"), ("AE", "Armed Forces Europe"),
    ("AE", "Armed Forces Middle East"), ("AP", "Armed Forces Pacific"),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "station", "country", "data",
                                                "LogbookStateData.xml"))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=default_out)
    args = parser.parse_args()
    assert len(STATES) == 50 and len({a for a, _ in STATES}) == 50
    assert [a for a, _ in STATES] == sorted(a for a, _ in STATES)

    out = ['<?xml version="1.0"?>\n', banner(os.path.basename(args.out), CREATED)]
    out.append('<zelvane xml:lang="EN" Description="State Data" Created="%s">\n' % CREATED)
    for element, rows in (("USStates001", STATES), ("USTerritories001", TERRITORIES),
                          ("USMilitary001", MILITARY)):
        out.append('\t<%s Title="%s UTC">\n' % (element, CREATED))
        for abbrev, name in rows:
            out.append('\t\t<item Abbrev="%s" Name="%s"/>\n' % (xml_attr(abbrev), xml_attr(name)))
        out.append("\t</%s>\n" % element)
    out.append("</zelvane>\n")
    with open(args.out, "w", encoding="ascii", newline="\n") as f:
        f.write("".join(out))
    print("%s: %d states, %d territories, %d military" % (args.out, len(STATES), len(TERRITORIES),
                                                          len(MILITARY)))


if __name__ == "__main__":
    main()
