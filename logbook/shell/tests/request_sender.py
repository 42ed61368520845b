#!/usr/bin/python3
"""A second program that logs QSOs through the running logbook, as every writer does:
it writes a request file into the logbook's request folder, sends the registered
message "RegisteredMessage::nMsgAleCallback" over the station bus to
"Logbook-Application", and waits for the "Results" the logbook writes back.

usage: request_sender.py <request folder> <call prefix> <count> [code] [key]
Prints one line per request: "OK <call>" or "FAIL <call> <error>"; exit 0 when all OK.

Bus frame (little-endian): u32 length (28 + 2 * name characters), u32 magic 0x5A4C5642,
u16 type 1, u16 0, u64 wParam, i64 lParam, the name in UTF-16LE.
wParam = (UTC seconds << 32) | milliseconds of the file name "ZLV_QSO_%08X_%08X.txt";
lParam = request code (2 add, 13 modify by key) | sender number << 8.
"""
import os
import socket
import struct
import sys
import time
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

MAGIC = 0x5A4C5642


def bus_socket():
    return os.path.join(os.environ["XDG_RUNTIME_DIR"], "zelvane-bus", "Logbook-Application")


def send_message(name, wparam, lparam):
    encoded = name.encode("utf-16-le")
    frame = struct.pack("<IIHHQq", 28 + len(encoded), MAGIC, 1, 0, wparam, lparam) + encoded
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.connect(bus_socket())
    sock.sendall(frame)
    sock.close()


def write_request(folder, fields):
    now = time.time()
    seconds = int(now) & 0xFFFFFFFF
    millis = int((now - int(now)) * 1000)
    while True:
        path = os.path.join(folder, "ZLV_QSO_%08X_%08X.txt" % (seconds, millis))
        try:
            fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
            break
        except FileExistsError:
            millis += 1
    attributes = " ".join("%s=%s" % (name, quoteattr(value)) for name, value in fields)
    text = ('<?xml version="1.0"?>\n<ZLV xml:lang="EN" Description="QSO Interchange Record">'
            "<QSO %s/></ZLV>\n" % attributes)
    os.write(fd, text.encode("utf-8"))
    os.close(fd)
    return path, seconds, millis


def wait_results(path, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        try:
            root = ET.parse(path).getroot()
            results = root.find("Results")
            if results is not None:
                return int(results.get("Status", "0")) != 0, results.get("Error", "").strip()
        except (ET.ParseError, OSError):
            pass
        time.sleep(0.01)
    return False, "no Results"


def main():
    folder, prefix, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    code = int(sys.argv[4]) if len(sys.argv) > 4 else 2
    key = sys.argv[5] if len(sys.argv) > 5 else None
    all_ok = True
    for i in range(count):
        call = "%s%d" % (prefix, i)
        if code == 13:
            fields = [("COL_PRIMARY_KEY", key), ("NAME", call)]
        else:
            fields = [("CALL", call), ("QSO_DATE", "20240501"), ("TIME_ON", "%06d" % (i % 60)), ("MODE", "CW"),
                      ("BAND", "20m")]
        path, seconds, millis = write_request(folder, fields)
        send_message("RegisteredMessage::nMsgAleCallback", (seconds << 32) | millis, code | (os.getpid() & 0xFF) << 8)
        ok, error = wait_results(path)
        print(("OK %s" % call) if ok else ("FAIL %s %s" % (call, error)), flush=True)
        all_ok = all_ok and ok
        os.remove(path)
    return 0 if all_ok else 1


if __name__ == "__main__":
    sys.exit(main())
