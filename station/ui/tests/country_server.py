"""Loopback HTTP server for the country-data update tests.

Usage: country_server.py FOLDER
Serves GET /<path> from FOLDER/<path> with status 200, or with the status written in
FOLDER/<path>.status when that file exists; anything else is 404. Every request path is
appended to FOLDER/requests.log. Prints "PORT <n>" once listening, then serves until
stdin closes.
"""
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FOLDER = sys.argv[1]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        with open(os.path.join(FOLDER, "requests.log"), "a") as log:
            log.write(self.path + "\n")
        name = os.path.join(FOLDER, self.path.lstrip("/"))
        status, body = 404, b"no such file\n"
        if os.path.isfile(name):
            with open(name, "rb") as f:
                body = f.read()
            status = 200
            if os.path.isfile(name + ".status"):
                with open(name + ".status") as f:
                    status = int(f.read().strip())
        self.send_response(status)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
server.shutdown()
