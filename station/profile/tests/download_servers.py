"""Loopback servers for the download tests.

Usage: download_servers.py MODE [CERT KEY]
  http   plain HTTP server with fixed pages
  https  the same over TLS with the given certificate and key
  tls11  TLS that offers nothing newer than TLS 1.1
  ftp    anonymous read-only FTP server over a folder made here
  stall  accepts connections and never answers
Prints "PORT <n>" once listening (HOST6 as well when ::1 is given as 4th argument), then
serves until stdin closes.
"""
import os
import socket
import ssl
import sys
import tempfile
import threading
import warnings
import logging
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PAGES = {
    "/hello.txt": (200, b"Hello, station!\n"),
    "/dir.with.dots/file.v1.txt": (200, b"dots in the path\n"),
    "/empty": (200, b""),
    "/missing": (404, b"not here\n"),
    "/error": (500, b"server error\n"),
    "/big": (200, bytes(range(256)) * 4096),
}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        if self.path == "/redirect":
            self.send_response(302)
            self.send_header("Location", "/hello.txt")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if self.path == "/agent":
            body = self.headers.get("User-Agent", "").encode()
            status = 200
        else:
            status, body = PAGES.get(self.path, (404, b"no such page\n"))
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("X-Station-Test", "yes")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Server6(ThreadingHTTPServer):
    address_family = socket.AF_INET6


def serve_http(tls_context=None, host="127.0.0.1"):
    cls = Server6 if ":" in host else ThreadingHTTPServer
    server = cls((host, 0), Handler)
    if tls_context is not None:
        server.socket = tls_context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def serve_stall():
    sock = socket.socket()
    sock.bind(("127.0.0.1", 0))
    sock.listen(16)
    held = []

    def accept():
        while True:
            conn, _ = sock.accept()
            held.append(conn)

    threading.Thread(target=accept, daemon=True).start()
    return sock.getsockname()[1]


def serve_ftp():
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    root = tempfile.mkdtemp()
    os.makedirs(os.path.join(root, "pub"))
    with open(os.path.join(root, "pub", "file.txt"), "wb") as f:
        f.write(b"FTP body\r\nline 2\r\n")
    with open(os.path.join(root, "pub", "data.bin"), "wb") as f:
        f.write(bytes(range(256)) * 64)
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(root)
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.socket.getsockname()[1]


def main():
    warnings.simplefilter("ignore")
    logging.basicConfig(level=logging.WARNING)
    ftp_log = logging.getLogger("pyftpdlib")
    ftp_log.addHandler(logging.NullHandler())
    ftp_log.setLevel(logging.WARNING)
    ftp_log.propagate = False
    mode = sys.argv[1]
    if mode == "http":
        port = serve_http()
    elif mode in ("https", "tls11"):
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(sys.argv[2], sys.argv[3])
        if mode == "tls11":
            ctx.set_ciphers("DEFAULT:@SECLEVEL=0")
            ctx.minimum_version = ssl.TLSVersion.TLSv1
            ctx.maximum_version = ssl.TLSVersion.TLSv1_1
        port = serve_http(ctx)
    elif mode == "http6":
        port = serve_http(host="::1")
    elif mode == "ftp":
        port = serve_ftp()
    elif mode == "stall":
        port = serve_stall()
    else:
        raise SystemExit("unknown mode " + mode)
    print("PORT %d" % port, flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
