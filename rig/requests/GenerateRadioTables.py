#!/usr/bin/python3
"""Turns the radio definition source tables (data/tables/*.tsv) into one C++ source file.

Each source table is a tab-separated text file: lines beginning with "#" are comments (the
last comment line names the columns), every other line is one row. A field "\\N" is an
absent text (a null pointer), which differs from an empty field (an empty text). The slider
tables are split by family; their first column is the row number, which must run from 0
without gap across the files, since requests carry slider row numbers.

Usage: GenerateRadioTables.py <table folder> <output .cpp>
The output depends only on the input files: the same tables give the same bytes.
"""
import glob
import os
import sys

# Table name, row type, file pattern, column types:
#   s text, n text or absent, i decimal integer, x hexadecimal integer (empty = -1),
#   r slider row number (checked, not stored).
TABLES = [
    ("SliderTable", "SliderDefinition", "Sliders.*.tsv", "rsissssiiiiiisss"),
    ("DropdownTable", "DropdownRow", "Dropdowns.tsv", "ssssnniii"),
    ("YaesuBinaryButtonTable", "YaesuBinaryButtonRow", "YaesuBinaryButtons.tsv", "sssssss"),
    ("AlincoButtonTable", "TextButtonRow", "AlincoButtons.tsv", "ssssss"),
    ("ElecraftButtonTable", "TextButtonRow", "ElecraftButtons.tsv", "ssssss"),
    ("SiennaButtonTable", "TextButtonRow", "SiennaButtons.tsv", "ssssss"),
    ("Pcr1000ButtonTable", "TextButtonRow", "Pcr1000Buttons.tsv", "ssssss"),
    ("Nrd535ButtonTable", "TextButtonRow", "Nrd535Buttons.tsv", "ssssss"),
    ("TenTecButtonTable", "TextButtonRow", "TenTecButtons.tsv", "ssssss"),
    ("IcomButtonTableA", "IcomButtonRowA", "IcomButtonsA.tsv", "ssxxxi"),
    ("IcomButtonTableB", "IcomButtonRowB", "IcomButtonsB.tsv", "ssxxxxii"),
    ("IcomButtonTableC", "IcomButtonRowC", "IcomButtonsC.tsv", "ssxxx"),
    ("YaesuBinaryVfoTable", "YaesuBinaryVfoRow", "YaesuBinaryVfoButtons.tsv", "sssix"),
    ("ElecraftVfoTable", "TextVfoRow", "ElecraftVfoButtons.tsv", "sssss"),
    ("AlincoVfoTable", "TextVfoRow", "AlincoVfoButtons.tsv", "sssss"),
    ("TextVfoTable", "TextVfoRow", "TextVfoButtons.tsv", "sssss"),
    ("TenTecVfoTable", "TextVfoRow", "TenTecVfoButtons.tsv", "sssss"),
    ("IcomMemoryButtonTable", "IcomMemoryButtonRow", "IcomMemoryButtons.tsv", "ssxx"),
    ("MemoryChannelTable", "MemoryChannelRow", "MemoryChannels.tsv", "ssii"),
    ("IcomMeterTable", "QueryMeterRow", "IcomMeters.tsv", "sssii"),
    ("ElecraftMeterTable", "QueryMeterRow", "ElecraftMeters.tsv", "sssii"),
    ("YaesuTextMeterTable", "QueryMeterRow", "YaesuTextMeters.tsv", "sssii"),
    ("YaesuBinaryMeterTable", "YaesuBinaryMeterRow", "YaesuBinaryMeters.tsv", "ssii"),
    ("TenTecMeterTable", "TenTecMeterRow", "TenTecMeters.tsv", "sssi"),
    ("KenwoodMeterTable", "KenwoodMeterRow", "KenwoodMeters.tsv", "ssiis"),
    ("Pcr1000StatusTable", "Pcr1000StatusRow", "Pcr1000Status.tsv", "sssssn"),
    ("YaesuBinaryStatusTable", "YaesuBinaryStatusRow", "YaesuBinaryStatus.tsv", "sssixs"),
    ("ElecraftStatusTable", "ElecraftStatusRow", "ElecraftStatus.tsv", "ssnsiiii"),
    ("SiennaStatusTable", "ElecraftStatusRow", "SiennaStatus.tsv", "ssnsiiii"),
    ("TextStatusTable", "TextStatusRow", "TextStatus.tsv", "sssiiiiis"),
    ("TenTecStatusTable", "TenTecStatusRow", "TenTecStatus.tsv", "sss"),
    ("ToneListTable", "ToneListRow", "ToneLists.tsv", "sssi"),
    ("DefaultSliderLayoutTable", "DefaultSliderLayoutRow", "DefaultSliderLayouts.tsv", "sis"),
    ("ControlDescriptionTable", "ControlDescriptionRow", "ControlDescriptions.tsv", "sss"),
    ("CatReleaseTable", "CatReleaseRow", "CatRelease.tsv", "sis"),
]


def fail(path, line, text):
    sys.stderr.write("%s:%d: %s\n" % (path, line, text))
    sys.exit(1)


def text_literal(value):
    out = ['u"']
    for ch in value:
        code = ord(ch)
        if ch == '"' or ch == "\\":
            out.append("\\" + ch)
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code <= 0xFFFF:
            out.append("\\u%04X" % code)
        else:
            out.append("\\U%08X" % code)
    out.append('"')
    return "".join(out)


def read_rows(path, types):
    rows = []
    with open(path, encoding="utf-8", newline="\n") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip("\r")
            if line.startswith("#") or line == "":
                continue
            fields = line.split("\t")
            if len(fields) != len(types):
                fail(path, number, "%d fields, %d expected" % (len(fields), len(types)))
            rows.append((path, number, fields))
    return rows


def cell(path, number, kind, value):
    if kind == "s":
        if value == "\\N":
            fail(path, number, "absent text in a column that needs one")
        return text_literal(value)
    if kind == "n":
        return "nullptr" if value == "\\N" else text_literal(value)
    try:
        if kind == "i":
            return str(int(value, 10))
        if kind == "x":
            return "-1" if value == "" else str(int(value, 16))
    except ValueError:
        fail(path, number, "not a number: %r" % value)
    raise AssertionError(kind)


def main():
    folder, output = sys.argv[1], sys.argv[2]
    parts = [
        "// Generated by rig/requests/GenerateRadioTables.py from rig/requests/data/tables; do not edit.\n",
        '#include "rig/requests/RadioTableRows.h"\n\n',
    ]
    for name, row_type, pattern, types in TABLES:
        files = sorted(glob.glob(os.path.join(folder, pattern)))
        if not files:
            fail(pattern, 0, "no table file")
        rows = []
        for path in files:
            rows.extend(read_rows(path, types))
        if types[0] == "r":
            rows.sort(key=lambda r: int(r[2][0]))
            for index, (path, number, fields) in enumerate(rows):
                if int(fields[0]) != index:
                    fail(path, number, "row number %s where %d is due" % (fields[0], index))
        parts.append("namespace {\nconst %s g_a%s[] = {\n" % (row_type, name))
        for path, number, fields in rows:
            cells = [cell(path, number, kind, value) for kind, value in zip(types, fields) if kind != "r"]
            parts.append("    {" + ", ".join(cells) + "},\n")
        parts.append("};\n}  // namespace\n\n")
        parts.append("std::span<const %s> %s()\n{\n    return g_a%s;\n}\n\n" % (row_type, name, name))
    text = "".join(parts)
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
